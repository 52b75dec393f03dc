#pragma once

#include "platform/textprint/PageSetup.h"

#include <QString>

namespace platform::textprint {
class RDprint;
}

namespace host::certificates {

struct CertificateLayout;

// The page geometry the host gives a printer of its certificate forms.
struct PrinterGeometry {
    int lines;
    int columns;
    platform::textprint::TTamanhoLPP lpp = platform::textprint::TTamanhoLPP::Seis;
    platform::textprint::TFonteTamanhoPadrao pitch =
        platform::textprint::TFonteTamanhoPadrao::S17cpp;
};

// What the host sets up before every print of a layout: both printers' geometry (the forms'
// own for most layouts, a larger sheet where a layout writes past it), so that no text of the
// layout falls off the page and nothing an earlier print set carries over; and whether the
// layout takes its orders from the grid's selection itself, so that it prints also when none
// is selected.
struct LayoutSetup {
    PrinterGeometry rdprint1;
    PrinterGeometry rdprint2;
    bool ordersFromGrid = false;
};

LayoutSetup layoutSetup(const CertificateLayout& layout);
// The forms' own geometry, which most layouts print on.
LayoutSetup defaultLayoutSetup();

void applyGeometry(platform::textprint::RDprint& printer, const PrinterGeometry& geometry);

}  // namespace host::certificates
