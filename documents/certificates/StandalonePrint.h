#pragma once

// The walk of the layouts of the host's standalone-certificate form, which print what the
// user typed and nothing else (no query, order, key list or batch): the typed product lines
// with a footer on every page, a closing line of "*", the observation in lines of 126
// characters with the last one and the page's remaining observation lines filled with "X",
// and the last footer. An observation that finds the page's observation lines used starts a
// new page instead of being left out.

#include "documents/certificates/FooterGrid.h"
#include "orvek/certificates/StandaloneCertificateForm.h"

#include <optional>
#include <span>

namespace documents {

struct StandalonePlan {
    int primeiraLinha;
    int linhasItens;       // a page break comes when this many lines are used
    int linhasObservacao;  // lines of a page the observation may use
    int colunaDescricao;   // also of the closing line and the observation
    int colunaVolume;
    int larguraVolume;
    int colunaNatureza;
    int larguraFecho;  // the closing line's "*" (normal)
    bool fechoSempre;  // else only when the memo has a line or the page has room
    // "CONTINUA..." at page breaks, on the line of the page's last product row.
    std::optional<int> colunaContinua;
    const char* prefixoObservacao;  // put before an observation that has text
    std::span<const FooterCell> rodape;
    FormaAno ano;
    bool cidade;  // the company's DESCRICAO_CIDADE in the footer
};

void ImprimeAvulso(orvek::certificates::TF_CertificadoInspecaoAvulsa& form,
                   const StandalonePlan& plano);

}  // namespace documents
