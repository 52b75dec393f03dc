/*
 * Ends the item rows with a line of asterisks and prints the observation pieces, both on the
 * current PageFlow line, which advances after a print.
 */
#include "documents/certificates/ClosingLine.h"

#include "frame/routines/Rotinas.h"

namespace documents {

void ImprimeFechamento(PageFlow& fluxo, bool observacao, int coluna, int largura,
                       const std::function<void()>& quebra) {
    // With no observation to follow, a full page stays unclosed, so no page is started just for
    // the asterisks.
    if (!observacao && fluxo.Cheia()) return;
    if (fluxo.Cheia()) quebra();
    if (fluxo.NaPrimeiraLinha()) return;
    fluxo.Writer().At(fluxo.Linha(), coluna, frame::RepeteCaractere(QLatin1Char('*'), largura),
                      normal);
    fluxo.ProximaLinha();
}

void ImprimePecas(PageFlow& fluxo, const QStringList& pecas, int coluna,
                  const std::function<void()>& quebra) {
    for (const QString& peca : pecas) {
        if (fluxo.Cheia()) quebra();
        fluxo.Writer().At(fluxo.Linha(), coluna, peca);
        fluxo.ProximaLinha();
    }
}

}  // namespace documents
