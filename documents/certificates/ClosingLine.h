#pragma once

// The end of the item area of the layouts that count their lines with PageFlow: the closing
// line of "*" under the last item row, and the observation printed in pieces on the lines after
// it.

#include "documents/certificates/PageFlow.h"

#include <QStringList>

#include <functional>

namespace documents {

// When an observation follows (`observacao`) or the page has room: `quebra` when the page is
// full, then, unless the page has no line used, `largura` "*" at `coluna` in the normal font on
// the next line.
void ImprimeFechamento(PageFlow& fluxo, bool observacao, int coluna, int largura,
                       const std::function<void()>& quebra);

// Each piece on the next line at `coluna`, after `quebra` when the page is full.
void ImprimePecas(PageFlow& fluxo, const QStringList& pecas, int coluna,
                  const std::function<void()>& quebra);

}  // namespace documents
