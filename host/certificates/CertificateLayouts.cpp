#include "host/certificates/CertificateLayouts.h"

#include "host/ExportCatalog.h"
#include "host/PluginLibrary.h"

namespace host::certificates {

namespace {

bool isStandalone(const QString& exportName) {
    return exportName.contains(QLatin1String("_avulso_"));
}

QVector<CertificateLayout> orderdeskLayouts(bool standalone) {
    QVector<CertificateLayout> layouts;
    for (const KnownLibrary& library : knownLibraries()) {
        if (library.name != QLatin1String("orderdesk")) continue;
        for (const KnownExport& entry : library.exports) {
            if (entry.kind != ExportKind::Document || isStandalone(entry.symbol) != standalone)
                continue;
            const QString document = entry.group.startsWith(QLatin1String("Guia"))
                                         ? QStringLiteral("Guia de Trânsito")
                                         : QStringLiteral("Certificado Sanitário");
            layouts.append({entry.symbol, entry.caption + QStringLiteral(" - ") + document});
        }
    }
    return layouts;
}

}  // namespace

QVector<CertificateLayout> inspectionFormLayouts() {
    return orderdeskLayouts(false);
}

QVector<CertificateLayout> standaloneFormLayouts() {
    return orderdeskLayouts(true);
}

TF_CertificadoInspecao::PrintExport printExportOf(PluginLibrary* library, const QString& name) {
    TF_CertificadoInspecao::PrintExport printExport;
    if (!library || !library->hasExport(name)) return printExport;
    printExport.call = [library, name](void* formVariable) {
        return library->callPrint(name, formVariable);
    };
    printExport.lastError = [library] { return library->lastErrorText(); };
    return printExport;
}

}  // namespace host::certificates
