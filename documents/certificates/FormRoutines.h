#pragma once

// Routines of the host's certificate form that the layouts call with the form they were
// given: the "DIVERSOS" decision and the list of inspection numbers.

#include "documents/certificates/HostAdapters.h"
#include "orvek/certificates/CertificateForm.h"

#include <QString>

namespace documents {

using orvek::certificates::TF_CertificadoInspecao;

// Called once per item row after the report query moved to the next row. Under METODO_C it
// takes the first-row consignee and destination as the initial ones; it always records the
// current row's; the first call of a print (DiversosVerificado clear) decides Diversos:
// consignee and destination both differ from the initial ones and at least two orders were
// chosen.
void VerificaDiversos(TF_CertificadoInspecao& form, const THostQuery& relatorio);

// Reopens Q_SIF and prints each SIF from its first row on at `linha`, ColunaInicial +
// `coluna`, with the prefix before it, 5 columns further right for each number (the move is
// made on ColunaInicial, which is restored afterwards).
void ImprimeListaSIF(TF_CertificadoInspecao& form, int linha, int coluna, const QString& prefixo);

}  // namespace documents
