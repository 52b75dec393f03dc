#pragma once

// The layouts that compose their observation in the host form's memo (to print the lines the
// memo shows for it) give the memo back as the user left it.

#include "orvek/HostControls.h"

#include <QString>
#include <QStringList>

#include <string>

namespace documents {

// Keeps a memo's text and puts it back when it goes out of scope, also when the print fails:
// as it was, or trimmed where a layout gives it back so.
class MemoPreservado {
  public:
    enum class Devolve { Igual, Aparado };
    explicit MemoPreservado(orvek::HostMemo& memo, Devolve devolve = Devolve::Igual);
    ~MemoPreservado();
    MemoPreservado(const MemoPreservado&) = delete;
    MemoPreservado& operator=(const MemoPreservado&) = delete;

  private:
    orvek::HostMemo& memo_;
    std::string texto_;
};

// The lines the memo shows for `texto` (its own word wrap), at most `maximo` of them, and the
// text those lines hold: `texto` up to where the first line left out starts, as the memo's text
// reads once the lines past `maximo` are deleted. Leaves `texto` in the memo.
struct LinhasDoMemo {
    QStringList linhas;
    QString texto;
};
LinhasDoMemo MostraNoMemo(orvek::HostMemo& memo, const QString& texto, int maximo);

}  // namespace documents
