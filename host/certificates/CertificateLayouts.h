#pragma once

#include "host/certificates/HostCertificateForm.h"

#include <QVector>

namespace host {
class PluginLibrary;
}

namespace host::certificates {

// The certificate and transit-guide layouts of orderdesk that print from the inspection-
// certificate form (the standalone ones print from their own form), in the catalog's order,
// captioned "<customer> - <document>": those `library` exports, or every one the catalog
// knows when `library` is null.
QVector<CertificateLayout> inspectionFormLayouts(const PluginLibrary* library);
// The standalone layouts, likewise.
QVector<CertificateLayout> standaloneFormLayouts(const PluginLibrary* library);

// The print exports of a loaded library; an empty call for a name it does not export.
TF_CertificadoInspecao::PrintExport printExportOf(PluginLibrary* library, const QString& name);

}  // namespace host::certificates
