#pragma once

#include "forms/lookup/TF_PesquisaGlobal5.h"

namespace forms {

// The twin of the global look-up dialog: the same interface, operators and behaviour under a
// global of its own. It reads on the library's one connection like every other query.
class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
  public:
    explicit TF_PesquisaGlobalXE(platform::ui::Component* owner)
        : TF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobalXE")) {}
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobalXE"); }
};

// The library-wide instance, created at start-up and freed at shut-down.
extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;

}  // namespace forms
