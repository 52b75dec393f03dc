#include "host/certificates/LayoutSetup.h"

#include "host/certificates/HostCertificateForm.h"

#include "platform/textprint/RDprint.h"

namespace host::certificates {

namespace tp = platform::textprint;

namespace {

// The forms' printers: the certificate sheet of 44 lines of 136 columns at 17 characters per
// inch, and the second printer's 50 lines of 92 columns at 10.
constexpr PrinterGeometry kRDprint1{.lines = 44, .columns = 136};
constexpr PrinterGeometry kRDprint2{
    .lines = 50, .columns = 92, .pitch = tp::TFonteTamanhoPadrao::S10cpp};

struct LayoutRow {
    const char* exportName;
    LayoutSetup setup;
};

constexpr LayoutRow kLayouts[] = {
    // The tall Brimoor form: city and date on line 51, the year from column 152 in the normal
    // font, whose four characters end past column 157 of the sheet's pitch.
    {"ex_impressao_certificado_sanitario_brimoor",
     {.rdprint1 = {.lines = 51, .columns = 160}, .rdprint2 = kRDprint2}},
    {"ex_impressao_guia_transito_brimoor",
     {.rdprint1 = {.lines = 51, .columns = 160}, .rdprint2 = kRDprint2}},
    // The Tonderim guide's long plan dates the guide on line 48.
    {"ex_impressao_guia_transito_tonderim",
     {.rdprint1 = {.lines = 48, .columns = 136}, .rdprint2 = kRDprint2}},
    // The Dallivo footer's year at column 143; the Quessa certificate's "CONTINUA..." and
    // "FINALIZADO" at column 140.
    {"ex_impressao_guia_transito_dallivo",
     {.rdprint1 = {.lines = 44, .columns = 150}, .rdprint2 = kRDprint2}},
    {"ex_impressao_certificado_sanitario_quessa",
     {.rdprint1 = {.lines = 44, .columns = 156}, .rdprint2 = kRDprint2}},
    // The Ombrino layouts print on the second printer up to column 128, in the certificate
    // sheet's pitch; the guide takes its orders from the grid.
    {"ex_impressao_certificado_sanitario_ombrino", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
    {"ex_impressao_guia_transito_ombrinobeef",
     {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1, .ordersFromGrid = true}},
    // The Tirrano certificate prints up to column 126 and the guide up to 128 on the second
    // printer.
    {"ex_impressao_certificado_sanitario_tirrano", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
    {"ex_impressao_guia_transito_tirrano", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
    // The Tirrano-Norte certificate takes its orders from the grid and prints up to column
    // 126 on the second printer, the guide up to 128.
    {"ex_impressao_certificado_sanitario_tirranonorte",
     {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1, .ordersFromGrid = true}},
    {"ex_impressao_guia_transito_tirranonorte", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
    // The Hollendor guide sets its own lines and spacing on the second printer and prints up
    // to column 127 of the host's width.
    {"ex_impressao_guia_transito_hollendor", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
    // The Pasquel layouts date their documents from column 132 (the certificate on the first
    // printer, the guide on the second, whose pitch both set to 17 characters per inch).
    {"ex_impressao_certificado_sanitario_pasquel", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint2}},
    {"ex_impressao_guia_transito_pasquel", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
    // The Pasquel_Oro layouts date their documents from column 125 of the second printer.
    {"ex_impressao_certificado_sanitario_pasquel_oro",
     {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
    {"ex_impressao_guia_transito_pasquel_oro", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
    // The Melcastro guide dates itself from column 126 of the second printer.
    {"ex_impressao_guia_transito_melcastro", {.rdprint1 = kRDprint1, .rdprint2 = kRDprint1}},
};

}  // namespace

LayoutSetup layoutSetup(const CertificateLayout& layout) {
    for (const LayoutRow& row : kLayouts) {
        if (layout.exportName == QLatin1String(row.exportName)) return row.setup;
    }
    LayoutSetup setup = defaultLayoutSetup();
    // The large template's sheet holds its lowest line (53) and its rightmost text (column 154
    // to 157).
    if (layout.largeTemplate) setup.rdprint1 = {.lines = 53, .columns = 160};
    return setup;
}

LayoutSetup defaultLayoutSetup() {
    return {.rdprint1 = kRDprint1, .rdprint2 = kRDprint2};
}

void applyGeometry(tp::RDprint& printer, const PrinterGeometry& geometry) {
    printer.SetTamanhoQteLinhas(geometry.lines);
    printer.SetTamanhoQteColunas(geometry.columns);
    printer.SetTamanhoQteLPP(geometry.lpp);
    printer.SetFonteTamanhoPadrao(geometry.pitch);
}

}  // namespace host::certificates
