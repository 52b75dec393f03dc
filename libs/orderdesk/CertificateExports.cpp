// The print exports of sanitary certificates and transit guides. Each receives the address of
// the host's variable that holds its certificate form and hands the form to its layout; what
// the layout raises ends the call through the export boundary.

#include "documents/certificates/CertificateLayouts.h"
#include "frame/exports/ExportBoundary.h"
#include "orvek/Exports.h"
#include "orvek/certificates/CertificateForm.h"

#include <stdexcept>

#define ORVEK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using orvek::certificates::TF_CertificadoInspecao;
using Layout = void (*)(TF_CertificadoInspecao&);

OrvekStatus PrintCertificate(void* hostFormVariable, Layout layout) {
    return frame::RunExport([hostFormVariable, layout] {
        auto* const* variable = static_cast<TF_CertificadoInspecao* const*>(hostFormVariable);
        if (!variable || !*variable) {
            throw std::invalid_argument("The host passed no certificate form");
        }
        layout(**variable);
    });
}

}  // namespace

ORVEK_EXPORT OrvekStatus ex_impressao_certificado_sanitario_crestvale(void* hostFormVariable) {
    return PrintCertificate(hostFormVariable, documents::ImpressaoCertificadoSanitarioCrestvale);
}

ORVEK_EXPORT OrvekStatus ex_ImpressaoGuiaTransitoCrestvale(void* hostFormVariable) {
    return PrintCertificate(hostFormVariable, documents::ImpressaoGuiaTransitoCrestvale);
}

ORVEK_EXPORT OrvekStatus ex_impressao_certificado_sanitario_tonderim(void* hostFormVariable) {
    return PrintCertificate(hostFormVariable, documents::ImpressaoCertificadoSanitarioTonderim);
}

ORVEK_EXPORT OrvekStatus ex_impressao_certificado_sanitario_ravelo(void* hostFormVariable) {
    return PrintCertificate(hostFormVariable, documents::ImpressaoCertificadoSanitarioRavelo);
}
