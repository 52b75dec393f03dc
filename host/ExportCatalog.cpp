#include "host/ExportCatalog.h"

namespace host {

namespace {

KnownExport screen(const char16_t* symbol, const char16_t* caption) {
    return {QString::fromUtf16(symbol), QString::fromUtf16(caption), QString(), ExportKind::Screen};
}

KnownExport document(const char16_t* symbol, const char16_t* caption, const char16_t* group) {
    return {QString::fromUtf16(symbol), QString::fromUtf16(caption), QString::fromUtf16(group),
            ExportKind::Document};
}

QVector<KnownLibrary> buildCatalog() {
    QVector<KnownLibrary> libraries;
    libraries.append(
        {QStringLiteral("orderdesk"),
         QStringLiteral("&Pedidos"),
         {
             screen(u"Ex_F_DigitacaoPedido", u"Digitação de pedidos"),
             document(u"ex_impressao_certificado_sanitario_arpendal", u"Arpendal",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_avulso_ombrino", u"Ombrino (avulso)",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_brimoor", u"Brimoor",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_crestvale", u"Crestvale",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_grisello", u"Grisello",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_ombrino", u"Ombrino",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_pasquel", u"Pasquel",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_pasquel_oro", u"Pasquel Oro",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_quessa", u"Quessa",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_ravelo", u"Ravelo",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_tirrano", u"Tirrano",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_tirranonorte", u"Tirrano Norte",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_tonderim", u"Tonderim",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_velmora", u"Velmora",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_zanvique", u"Zanvique",
                      u"Certificados sanitários"),
             document(u"ex_ImpressaoCertificadoSanitarioZanviqueDallivo", u"Zanvique Dallivo",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_zanvique_iskaro", u"Zanvique Iskaro",
                      u"Certificados sanitários"),
             document(u"ex_impressao_certificado_sanitario_zanvique_taluvo", u"Zanvique Taluvo",
                      u"Certificados sanitários"),
             document(u"ex_impressao_guia_transito_avulso_ombrino", u"Ombrino (avulso)",
                      u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_brimoor", u"Brimoor", u"Guias de trânsito"),
             document(u"ex_ImpressaoGuiaTransitoCrestvale", u"Crestvale", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_dallivo", u"Dallivo", u"Guias de trânsito"),
             document(u"ex_ImpressaoGuiaTransitoFennick", u"Fennick", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_fennick_ulvessa", u"Fennick Ulvessa",
                      u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_hollendor", u"Hollendor", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_melcastro", u"Melcastro", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_ombrinobeef", u"Ombrino Beef",
                      u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_pasquel", u"Pasquel", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_pasquel_oro", u"Pasquel Oro",
                      u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_quessa", u"Quessa", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_ravelo", u"Ravelo", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_solvante", u"Solvante", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_tirrano", u"Tirrano", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_tirranonorte", u"Tirrano Norte",
                      u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_tonderim", u"Tonderim", u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_zanvique", u"Zanvique", u"Guias de trânsito"),
             document(u"ex_ImpressaoGuiaTransitoZanviqueDallivo", u"Zanvique Dallivo",
                      u"Guias de trânsito"),
             document(u"ex_impressao_guia_transito_zanvique_taluvo", u"Zanvique Taluvo",
                      u"Guias de trânsito"),
         }});
    libraries.append({QStringLiteral("commissiondesk"),
                      QStringLiteral("&Comissões"),
                      {
                          screen(u"ex_tipo_comissao", u"Tipos de comissão"),
                          document(u"ex_Impressao_Frete_CTRC_Solvante", u"Solvante",
                                   u"Conhecimentos de frete (CTRC)"),
                          document(u"ex_impressao_frete_ctrc_zanvique", u"Zanvique",
                                   u"Conhecimentos de frete (CTRC)"),
                      }});
    libraries.append(
        {QStringLiteral("reportdesk"),
         QStringLiteral("&Relatórios"),
         {
             screen(u"Ex_F_RConferenciaComissaoTabelaPreco",
                    u"Conferência de comissão e tabela de preço"),
             document(u"ex_impressao_nota_espelho_bastrel", u"Bastrel", u"Notas espelho"),
             document(u"ex_impressao_nota_espelho_lorvindo", u"Lorvindo", u"Notas espelho"),
             document(u"ex_impressaonotaespelhonessico", u"Nessico", u"Notas espelho"),
             document(u"ex_impressao_nota_espelho_quessa", u"Quessa", u"Notas espelho"),
             document(u"ex_impressao_nota_espelho_zanvique", u"Zanvique", u"Notas espelho"),
         }});
    return libraries;
}

}  // namespace

const QVector<KnownLibrary>& knownLibraries() {
    static const QVector<KnownLibrary> catalog = buildCatalog();
    return catalog;
}

}  // namespace host
