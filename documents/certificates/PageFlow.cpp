/*
 * Closes a page in a fixed order: the footer runs first, while the totals still describe that
 * page, then they are cleared.
 */
#include "documents/certificates/PageFlow.h"

namespace documents {

void PageFlow::NovaPagina(std::optional<Continua> continua) {
    footer_();
    linha_ = plan_.primeiraLinha;
    if (continua) {
        writer_.At(continua->linha, continua->coluna, QStringLiteral("CONTINUA..."),
                   continua->fonte);
    }
    writer_.Novapagina();
    quantidade_ = 0;
    peso_ = 0;
}

}  // namespace documents
