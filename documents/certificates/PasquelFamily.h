#pragma once

// The layouts of the Pasquel family (the Pasquel and Pasquel_Oro certificates and guides, the
// Melcastro guide): item lines counted from line 14 or 15, a closing line of "*", the
// observation and a footer of shipment data. A layout is its plan: the printer, the page, the
// columns, how its observation ends, where its parties, brand and date come from and its
// footer's places.

#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/JustifiedMemoLines.h"
#include "documents/certificates/MemoText.h"
#include "documents/certificates/PageFlow.h"
#include "frame/settings/InstallationSettings.h"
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

// Where a guide's sender, consignee and shipper come from.
enum class PartesDaGuia {
    // The edits typed over the report's fields, the company's inspection number before the
    // sender and the shipper.
    DigitadasComSif,
    // The report's fields alone.
    DoRelatorio,
};

// Where a guide's date comes from.
enum class DataDaGuia {
    // The issue date typed, else the report's.
    DigitadaOuRelatorio,
    // The report's issue date when the billing-date look-up answers a row, else today.
    RelatorioSeFaturada,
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
    PartesDaGuia partes = PartesDaGuia::DigitadasComSif;
    // The transfer-split edits only where they hold text (otherwise also when empty).
    bool desdobramentoSoPreenchido = false;
    // A fixed firm name and the plant's inspection number (a setting) as the brand, instead of
    // NOME_FANTASIA and SIF_EMPRESA.
    const char* firma = nullptr;
    QString frame::InstallationSettings::*inspecao = nullptr;
    DataDaGuia data = DataDaGuia::DigitadaOuRelatorio;
    // The copies as the edit shows them (otherwise "00" when above zero).
    bool viasComoDigitadas = false;
};

void ImprimeCertificadoPasquel(orvek::certificates::TF_CertificadoInspecao& form,
                               const CertificadoPasquelPlano& plano);
void ImprimeGuiaPasquel(orvek::certificates::TF_CertificadoInspecao& form,
                        const GuiaPasquelPlano& plano);

}  // namespace documents
