#include "host/certificates/CertificateLayouts.h"

#include "host/ExportCatalog.h"
#include "host/PluginLibrary.h"

namespace host::certificates {

namespace {

bool isStandalone(const QString& exportName) {
    return exportName.contains(QLatin1String("_avulso_"));
}

bool isLargeTemplate(const QString& exportName) {
    static const QStringList large = {
        QStringLiteral("ex_impressao_certificado_sanitario_zanvique"),
        QStringLiteral("ex_impressao_certificado_sanitario_zanvique_taluvo"),
        QStringLiteral("ex_impressao_certificado_sanitario_zanvique_iskaro"),
        QStringLiteral("ex_ImpressaoCertificadoSanitarioZanviqueDallivo"),
        QStringLiteral("ex_impressao_certificado_sanitario_grisello"),
        QStringLiteral("ex_impressao_certificado_sanitario_velmora"),
        QStringLiteral("ex_impressao_guia_transito_zanvique"),
        QStringLiteral("ex_impressao_guia_transito_zanvique_taluvo"),
        QStringLiteral("ex_ImpressaoGuiaTransitoZanviqueDallivo"),
        QStringLiteral("ex_impressao_guia_transito_solvante"),
    };
    return large.contains(exportName);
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
            layouts.append({entry.symbol, entry.caption + QStringLiteral(" - ") + document,
                            isLargeTemplate(entry.symbol)});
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
