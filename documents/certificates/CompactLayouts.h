#pragma once

// The compact certificate and guide layouts that carry their own page footer: each prints on
// RDprint1 of the host's certificate form with the form's geometry, item lines at fixed places,
// the observation and fill lines, and a footer after every page. The report query is the
// form's Q_Relatorio.

#include "orvek/certificates/CertificateForm.h"

namespace documents {

void ImpressaoCertificadoSanitarioCrestvale(orvek::certificates::TF_CertificadoInspecao& form);
void ImpressaoGuiaTransitoCrestvale(orvek::certificates::TF_CertificadoInspecao& form);
void ImpressaoCertificadoSanitarioTonderim(orvek::certificates::TF_CertificadoInspecao& form);
void ImpressaoCertificadoSanitarioRavelo(orvek::certificates::TF_CertificadoInspecao& form);

}  // namespace documents
