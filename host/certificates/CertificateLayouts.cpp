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

QVector<CertificateLayout> orderdeskLayouts(bool standalone, const PluginLibrary* library) {
    QVector<CertificateLayout> layouts;
    for (const KnownLibrary& known : knownLibraries()) {
        if (known.name != QLatin1String("orderdesk")) continue;
        for (const KnownExport& entry : known.exports) {
            if (entry.kind != ExportKind::Document || isStandalone(entry.symbol) != standalone)
                continue;
            if (library && !library->hasExport(entry.symbol)) continue;
            const bool guide = entry.group.startsWith(QLatin1String("Guia"));
            const QString document = guide ? QStringLiteral("Guia de Trânsito")
                                           : QStringLiteral("Certificado Sanitário");
            layouts.append({entry.symbol, entry.caption + QStringLiteral(" - ") + document,
                            isLargeTemplate(entry.symbol), guide});
        }
    }
    return layouts;
}

}  // namespace

QVector<CertificateLayout> inspectionFormLayouts(const PluginLibrary* library) {
    return orderdeskLayouts(false, library);
}

QVector<CertificateLayout> standaloneFormLayouts(const PluginLibrary* library) {
    return orderdeskLayouts(true, library);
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
