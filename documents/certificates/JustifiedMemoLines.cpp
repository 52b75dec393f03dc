/*
 * Prints memo lines one after another through the page flow, breaking the page as needed.
 */
#include "documents/certificates/JustifiedMemoLines.h"

#include "frame/routines/Rotinas.h"

namespace documents {

void ImprimeLinhasDoMemo(PageFlow& fluxo, const QStringList& linhas, const MemoLinePlaces& lugar,
                         const std::function<void()>& quebra) {
    LayoutWriter& writer = fluxo.Writer();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // The break comes before the label test so that NaPrimeiraLinha sees the new page and the
        // label is repeated there; quebra must move the flow on.
        if (fluxo.Cheia()) quebra();
        if (i == 0 || fluxo.NaPrimeiraLinha()) {
            writer.At(fluxo.Linha(), lugar.colunaRotulo, QStringLiteral("OBS:"), lugar.fonte);
        }
        const QString linha = lugar.alarga ? frame::JustificaTexto(linhas[i], lugar.largura)
                                           : linhas[i].left(lugar.largura);
        writer.At(fluxo.Linha(), lugar.colunaLinha, QLatin1Char(' ') + linha, lugar.fonte);
        fluxo.ProximaLinha();
    }
}

}  // namespace documents
