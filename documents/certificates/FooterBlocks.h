#pragma once

// The form-level footer blocks of the compact layouts that have no footer of their own: the
// lower part of a page (totals, transport data, seal, copies, city and date) at fixed lines of
// the form's RDprint1, every column shifted by the form's ColunaInicial. Each reads the report
// query's current row (after the item loop, the last row); the caller starts the next page.

#include "documents/certificates/HostAdapters.h"
#include "documents/certificates/LayoutWriter.h"
#include "orvek/certificates/CertificateForm.h"

namespace documents {

using orvek::certificates::TF_CertificadoInspecao;

void ImprimeRodapeGuiaFennick(TF_CertificadoInspecao& form, const THostQuery& relatorio);
void ImprimeRodapeGuiaQuessa(TF_CertificadoInspecao& form, const THostQuery& relatorio);
void ImprimeRodapeGuiaLacre(TF_CertificadoInspecao& form, const THostQuery& relatorio);
void ImprimeRodapeGuiaDallivo(TF_CertificadoInspecao& form, const THostQuery& relatorio);
void ImprimeRodapeCertificadoQuessa(TF_CertificadoInspecao& form, const THostQuery& relatorio);

// The observation of the METODO_C footers: the row's OBSERVACAO_CERTIFICADO, when not blank,
// as its first 82 characters and the next 82, each trimmed and flattened to one line; the
// second is empty when blank. Empty list for a blank observation.
QStringList ObservacaoDuasLinhas(const THostQuery& relatorio);
// Those lines from `linha` at `coluna` (the second only when not blank).
void ImprimeObservacaoDuasLinhas(LayoutWriter& w, const THostQuery& relatorio, int linha,
                                 int coluna);
// The report's CIDADE right-aligned to 24, as the footers' city-and-date lines print it.
QString CidadeDoRelatorio(const THostQuery& relatorio);

}  // namespace documents
