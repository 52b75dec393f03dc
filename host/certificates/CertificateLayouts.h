#pragma once

#include "host/certificates/HostCertificateForm.h"

#include <QVector>

namespace host {
class PluginLibrary;
}

namespace host::certificates {

// The certificate and transit-guide layouts of orderdesk that print from the inspection-
// certificate form (the standalone ones print from their own form), in the catalog's order,
// captioned "<customer> - <document>".
QVector<CertificateLayout> inspectionFormLayouts();
// The two standalone layouts.
QVector<CertificateLayout> standaloneFormLayouts();

// The print exports of a loaded library; an empty call for a name it does not export.
TF_CertificadoInspecao::PrintExport printExportOf(PluginLibrary* library, const QString& name);

}  // namespace host::certificates
