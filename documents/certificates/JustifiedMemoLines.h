#pragma once

// The observation of the layouts that print the memo's lines one by one: "OBS:" on the memo's
// first line and on the first item line of every page, each memo line as a blank and the line
// widened to the form's width (or cut to it, where a form does not widen them), the page closed
// when its item lines are used up.

#include "documents/certificates/PageFlow.h"

#include <QStringList>

#include <functional>

namespace documents {

struct MemoLinePlaces {
    int colunaRotulo;  // "OBS:"
    int colunaLinha;   // the blank and the line
    int largura;
    orvek::TFonte fonte;
    bool alarga = true;  // widened with JustificaTexto; otherwise only cut to the width
};

// Prints `linhas` from the flow's current line; `quebra` closes a full page and opens the next
// (the layout's page break).
void ImprimeLinhasDoMemo(PageFlow& fluxo, const QStringList& linhas, const MemoLinePlaces& lugar,
                         const std::function<void()>& quebra);

}  // namespace documents
