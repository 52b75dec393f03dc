#pragma once

#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"

namespace forms {

// The common page of the library's listings: A4 with 10 mm margins, a header with the
// company's logo and a title, a footer with the system's line, the print date and time and
// the page number. Positions are given in design units (pixels at 96 per inch) and kept in
// millimetres by the report.
class TF_Relatorio_Default5 : public platform::report::Report {
  public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5();

    platform::report::Band* QRBand2;  // page header
    platform::report::Label* QRLabel1;
    platform::report::Image* QRImage1;
    platform::report::Shape* QRShape2;

    platform::report::Band* QRBand4;  // page footer
    platform::report::Shape* ShapeRodape;
    platform::report::Label* QRLabel4;
    platform::report::Label* QRLabel5;
    platform::report::SystemVariable* QRSysData1;
    platform::report::Label* QRLabel6;
    platform::report::SystemVariable* QRSysData2;

    // Puts the current company's logo into QRImage1 once per report (the before-print events
    // run for the preview and again for every print from it).
    void CarregaLogotipo();
    virtual void QuickRepBeforePrint(platform::report::Report& sender);
    virtual void QRBand2BeforePrint(platform::report::Band& sender);

    // The printable width of the page in design units (718 on a portrait A4 page).
    int BandWidth() const;
    // Turns the page and keeps the controls that sit against the band's right edge there.
    void SetLandscape();

    // Shows the report in the library's preview window, maximised and zoomed to the whole page,
    // until the user closes it.
    void Preview();

    // Whether the logo was loaded in this report already (the image's mark).
    bool LogotipoCarregado() const { return logotipoCarregado_; }

  protected:
    // Places the controls aligned to the band's right edge for the current page width.
    void AlignToBand();

  private:
    bool logotipoCarregado_ = false;
};

// Design units of the report and back.
double DesignToMm(double units);
int MmToDesign(double mm);

}  // namespace forms
