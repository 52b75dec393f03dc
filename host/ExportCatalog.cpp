/*
 * Joins two constant tables, one of libraries and one of exports, into the catalog that drives
 * both library loading and menu building. The tables are linked by library name, and each row's
 * position decides where its menu entry appears. buildCatalog converts the literals to Qt strings
 * and derives each export's kind from whether it has a submenu. knownLibraries runs that
 * conversion once and then hands out the same read-only object, so callers may keep pointers and
 * references into it.
 */
#include "host/ExportCatalog.h"

namespace host {

namespace {

// These names do double duty: they link the rows of kExports to kLibraries, and
// KnownLibrary::fileName() builds the file name from them. The main window also compares against
// the literal "orderdesk", so a rename must be made there as well.
constexpr char kOrderdesk[] = "orderdesk";
constexpr char kCommissiondesk[] = "commissiondesk";
constexpr char kReportdesk[] = "reportdesk";

// The libraries in menu order, with their menu titles.
struct LibraryRow {
    // Plain ASCII, because buildCatalog reads it with fromLatin1; the accented titles use UTF-16
    // literals instead.
    const char* name;
    const char16_t* title;
};

// HostSession loads the libraries in this order and unloads them in reverse, so moving a row
// changes more than the menu bar. The ampersand in a title marks the keyboard mnemonic.
constexpr LibraryRow kLibraries[] = {
    {kOrderdesk, u"&Pedidos"},
    {kCommissiondesk, u"&Comissões"},
    {kReportdesk, u"&Relatórios"},
};

// The submenus of the documents.
constexpr char16_t kCertificados[] = u"Certificados sanitários";
// Rows share a submenu when their group texts are equal, so these constants keep a heading spelled
// the same way in each row that uses it.
constexpr char16_t kGuias[] = u"Guias de trânsito";
constexpr char16_t kFretes[] = u"Conhecimentos de frete (CTRC)";
constexpr char16_t kNotasEspelho[] = u"Notas espelho";

// One export: its library, its submenu (none for a screen, which goes on the library menu
// itself), the exported name and the menu entry.
struct ExportRow {
    // Has to equal a name in kLibraries; a row that matches none of them is left out of the
    // catalog without an error.
    const char* library;
    const char16_t* group;
    // Looked up in the library exactly as written, which is why the mixed spellings in the table
    // must not be normalised. The main window also uses it as the object name of the menu action.
    const char16_t* symbol;
    const char16_t* caption;
};

// Every export a host knows of, in menu order.
constexpr ExportRow kExports[] = {
    {kOrderdesk, nullptr, u"Ex_F_DigitacaoPedido", u"Digitação Pedido Venda"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_arpendal", u"Arpendal"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_avulso_ombrino",
     u"Ombrino (avulso)"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_brimoor", u"Brimoor"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_crestvale", u"Crestvale"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_grisello", u"Grisello"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_ombrino", u"Ombrino"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_pasquel", u"Pasquel"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_pasquel_oro", u"Pasquel Oro"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_quessa", u"Quessa"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_ravelo", u"Ravelo"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_tirrano", u"Tirrano"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_tirranonorte",
     u"Tirrano Norte"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_tonderim", u"Tonderim"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_velmora", u"Velmora"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_zanvique", u"Zanvique"},
    {kOrderdesk, kCertificados, u"ex_ImpressaoCertificadoSanitarioZanviqueDallivo",
     u"Zanvique Dallivo"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_zanvique_iskaro",
     u"Zanvique Iskaro"},
    {kOrderdesk, kCertificados, u"ex_impressao_certificado_sanitario_zanvique_taluvo",
     u"Zanvique Taluvo"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_avulso_ombrino", u"Ombrino (avulso)"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_brimoor", u"Brimoor"},
    {kOrderdesk, kGuias, u"ex_ImpressaoGuiaTransitoCrestvale", u"Crestvale"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_dallivo", u"Dallivo"},
    {kOrderdesk, kGuias, u"ex_ImpressaoGuiaTransitoFennick", u"Fennick"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_fennick_ulvessa", u"Fennick Ulvessa"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_hollendor", u"Hollendor"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_melcastro", u"Melcastro"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_ombrinobeef", u"Ombrino Beef"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_pasquel", u"Pasquel"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_pasquel_oro", u"Pasquel Oro"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_quessa", u"Quessa"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_ravelo", u"Ravelo"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_solvante", u"Solvante"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_tirrano", u"Tirrano"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_tirranonorte", u"Tirrano Norte"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_tonderim", u"Tonderim"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_zanvique", u"Zanvique"},
    {kOrderdesk, kGuias, u"ex_ImpressaoGuiaTransitoZanviqueDallivo", u"Zanvique Dallivo"},
    {kOrderdesk, kGuias, u"ex_impressao_guia_transito_zanvique_taluvo", u"Zanvique Taluvo"},
    {kCommissiondesk, nullptr, u"ex_tipo_comissao", u"Tipos de comissão"},
    {kCommissiondesk, kFretes, u"ex_Impressao_Frete_CTRC_Solvante", u"Solvante"},
    {kCommissiondesk, kFretes, u"ex_impressao_frete_ctrc_zanvique", u"Zanvique"},
    {kReportdesk, nullptr, u"Ex_F_RConferenciaComissaoTabelaPreco",
     u"Conferência de comissão e tabela de preço"},
    {kReportdesk, kNotasEspelho, u"ex_impressao_nota_espelho_bastrel", u"Bastrel"},
    {kReportdesk, kNotasEspelho, u"ex_impressao_nota_espelho_lorvindo", u"Lorvindo"},
    {kReportdesk, kNotasEspelho, u"ex_impressaonotaespelhonessico", u"Nessico"},
    {kReportdesk, kNotasEspelho, u"ex_impressao_nota_espelho_quessa", u"Quessa"},
    {kReportdesk, kNotasEspelho, u"ex_impressao_nota_espelho_zanvique", u"Zanvique"},
};

// Scans the whole export table once per library and keeps the matching rows in table order. For
// "commissiondesk" that gives three exports: the screen ex_tipo_comissao and two documents under
// kFretes.
QVector<KnownLibrary> buildCatalog() {
    QVector<KnownLibrary> libraries;
    for (const LibraryRow& library : kLibraries) {
        KnownLibrary known{
            QString::fromLatin1(library.name), QString::fromUtf16(library.title), {}};
        for (const ExportRow& row : kExports) {
            // Compares the characters, not the pointers, so a row could also spell the library
            // name as a separate literal.
            if (QLatin1String(row.library) != known.name) continue;
            // The group pointer decides two fields at once. With nullptr, as for ex_tipo_comissao,
            // the group is empty and the kind is Screen; with kFretes the group carries that text
            // and the kind is Document.
            known.exports.append({QString::fromUtf16(row.symbol), QString::fromUtf16(row.caption),
                                  row.group ? QString::fromUtf16(row.group) : QString(),
                                  row.group ? ExportKind::Document : ExportKind::Screen});
        }
        libraries.append(known);
    }
    return libraries;
}

}  // namespace

const QVector<KnownLibrary>& knownLibraries() {
    // Initialised on the first call and kept until the program ends. LoadedLibrary::known and the
    // menu handlers point into this object, so it must stay unchanged after it is built.
    static const QVector<KnownLibrary> catalog = buildCatalog();
    return catalog;
}

}  // namespace host
