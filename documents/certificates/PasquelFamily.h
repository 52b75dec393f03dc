#pragma once

// The layouts of the Pasquel family (the Pasquel and Pasquel_Oro certificates and guides): item
// lines counted from line 15, a closing line of "*", the observation and a footer of shipment
// data, dated with the issue date typed or the report's. A layout is its plan: the printer, the
// page, the columns, how its observation ends and its footer's places.

#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/JustifiedMemoLines.h"
#include "documents/certificates/MemoText.h"
#include "documents/certificates/PageFlow.h"
#include "orvek/certificates/CertificateForm.h"

#include <span>

namespace documents {

struct CertificadoPasquelPlano {
    bool primeiraImpressora;  // RDprint1 (the second printer's pitch is set all the same)
    PagePlan pagina;
    ItemColumns colunas;  // the closing line, the observation and "Temp.: " at the description's
    int colunaContinua;
    bool totaisEmTodoRodape;    // otherwise in the last footer only
    bool fechaPelaObservacao;   // the closing line when the observation is not empty (otherwise
                                // when the memo shows a line), or the page has room
    int maximoDePecas;          // of 126 characters
    bool temperaturaAposPecas;  // an unlabelled temperature line after the last piece allowed
    std::span<const FooterCell> rodape;
    FormaAno ano;
};

struct GuiaPasquelPlano {
    PagePlan pagina;
    ItemColumns colunas;  // the closing line at the description's
    int larguraTotalQuantidade;
    MemoLinePlaces observacao;
    MemoPreservado::Devolve memo;
    std::span<const FooterCell> rodape;
    // Where texts of the footer go instead in the footer of a page break between observation
    // lines.
    std::span<const FooterCell> movidosEntreObservacoes;
    FormaAno ano;
};

void ImprimeCertificadoPasquel(orvek::certificates::TF_CertificadoInspecao& form,
                               const CertificadoPasquelPlano& plano);
void ImprimeGuiaPasquel(orvek::certificates::TF_CertificadoInspecao& form,
                        const GuiaPasquelPlano& plano);

}  // namespace documents
