/*
 * Lays out the page shared by the listings and shows it on screen. The constructor sets the paper,
 * fills a header and a footer band, and binds two before-print events that both lead to the logo
 * loader. Positions are written in design units and turned into millimetres on their way to each
 * control. Right-edge positions are worked out from the page width, so paper and margins come
 * first, and a later turn to landscape has to go through SetLandscape, which stretches the title
 * and the lines again.
 */
#include "forms/report/TF_Relatorio_Default5.h"

#include "forms/preview/TF_Preview.h"
#include "frame/global/DatabaseRoutines.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/Create.h"
#include "platform/ui/Form.h"

#include <QFont>

#include <cmath>
#include <memory>

namespace forms {

using namespace platform::report;

double DesignToMm(double units) {
    return PixelsToMm(units);
}

// Rounds to the nearest whole unit: the 190 mm printable on portrait A4 are 190 * 96 / 25.4 =
// 718.1, so 718.
int MmToDesign(double mm) {
    return static_cast<int>(std::lround(mm * 96.0 / MmPerInch));
}

namespace {

QFont arial(int points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void place(ReportControl& control, double left, double top, double width, double height) {
    control.SetBounds(DesignToMm(left), DesignToMm(top), DesignToMm(width), DesignToMm(height));
}

}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5() : Report(QStringLiteral("QuickRep1")) {
    SetTitle(QStringLiteral("Visualização"));
    // Size, orientation and margins must be set before any control is placed, because BandWidth()
    // reads the printable width from the page and the positions below are computed from it once.
    Page().SetPaperSize(QPageSize::A4);
    Page().SetOrientation(TPrinterOrientation::poPortrait);
    Page().SetMargins(10);
    SetPrintIfEmpty(true);

    QRBand2 = &AddBand(BandType::btPageHeader, QStringLiteral("QRBand2"));
    QRBand2->SetHeight(DesignToMm(72));
    QRImage1 = &QRBand2->Add<Image>(QStringLiteral("QRImage1"));
    place(*QRImage1, 0, 0, 145, 47);
    QRLabel1 = &QRBand2->Add<Label>(QStringLiteral("QRLabel1"));
    QRLabel1->SetCaption(QStringLiteral("Título do Relatório"));
    QRLabel1->SetFont(arial(14));
    QRLabel1->SetTextAlignment(Alignment::taRightJustify);
    // The box spans the whole band and the text is right-justified, so a longer title grows to the
    // left from the right edge.
    place(*QRLabel1, 0, 20, BandWidth(), 28);
    QRShape2 = &QRBand2->Add<Shape>(QStringLiteral("QRShape2"));
    QRShape2->SetType(ShapeType::stHorLine);
    place(*QRShape2, 0, 62, BandWidth(), 8);

    QRBand4 = &AddBand(BandType::btPageFooter, QStringLiteral("QRBand4"));
    QRBand4->SetHeight(DesignToMm(24));
    ShapeRodape = &QRBand4->Add<Shape>(QStringLiteral("ShapeRodape"));
    ShapeRodape->SetType(ShapeType::stTopLine);
    place(*ShapeRodape, 0, 0, BandWidth(), 4);
    QRLabel4 = &QRBand4->Add<Label>(QStringLiteral("QRLabel4"));
    QRLabel4->SetCaption(QStringLiteral(" ORVEK - Sistemas Corporativos"));
    QRLabel5 = &QRBand4->Add<Label>(QStringLiteral("QRLabel5"));
    QRLabel5->SetCaption(QStringLiteral("Emissão:"));
    QRSysData1 = &QRBand4->Add<SystemVariable>(QStringLiteral("QRSysData1"));
    QRSysData1->SetVarType(SystemVarType::vtPrintDateTime);
    QRLabel6 = &QRBand4->Add<Label>(QStringLiteral("QRLabel6"));
    QRLabel6->SetCaption(QStringLiteral("Página:"));
    QRSysData2 = &QRBand4->Add<SystemVariable>(QStringLiteral("QRSysData2"));
    QRSysData2->SetVarType(SystemVarType::vtPageNo);
    QRSysData2->SetTextAlignment(Alignment::taRightJustify);
    for (TextControl* text :
         std::initializer_list<TextControl*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        text->SetFont(arial(10));
    place(*QRLabel4, 0, 6, 220, 17);
    place(*QRLabel5, 400, 6, 56, 17);
    place(*QRSysData1, 458, 6, 140, 17);
    // Counted back from the right edge: on a band 718 wide the number takes 678 to 718 and its
    // label 626 to 676, which leaves a gap of 2 units.
    place(*QRSysData2, BandWidth() - 40, 6, 40, 17);
    place(*QRLabel6, BandWidth() - 92, 6, 50, 17);

    platform::ui::bindEvent(BeforePrint, this, &TF_Relatorio_Default5::QuickRepBeforePrint);
    platform::ui::bindEvent(QRBand2->BeforePrint, this, &TF_Relatorio_Default5::QRBand2BeforePrint);
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::CarregaLogotipo() {
    try {
        // A hidden image returns before the mark is set, so it costs no query and can still be
        // loaded if it is made visible later.
        if (!QRImage1->Visible() || logotipoCarregado_) return;
        // Marked before the attempt, so a logo that fails to load is not asked of the database
        // again at each following event.
        logotipoCarregado_ = true;
        QRImage1->SetPicture(frame::LogotipoEmpresa());
    } catch (...) {
        // The logo is decoration: the report prints without it.
    }
}

void TF_Relatorio_Default5::QuickRepBeforePrint(Report&) {
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(Band&) {
    CarregaLogotipo();
}

int TF_Relatorio_Default5::BandWidth() const {
    return MmToDesign(Page().PrintableWidth());
}

// The page turns first because AlignToBand() reads the new width: 277 mm printable on landscape A4
// give 1047 units.
void TF_Relatorio_Default5::SetLandscape() {
    Page().SetOrientation(TPrinterOrientation::poLandscape);
    AlignToBand();
}

void TF_Relatorio_Default5::AlignToBand() {
    // The title stays against the right edge and the lines run across the whole band.
    QRLabel1->SetWidth(DesignToMm(BandWidth()));
    QRShape2->SetWidth(DesignToMm(BandWidth()));
    ShapeRodape->SetWidth(DesignToMm(BandWidth()));
}

void TF_Relatorio_Default5::Preview() {
    // The form has no owner, so this pointer is what releases it, also when Execute throws.
    std::unique_ptr<TF_Preview, platform::ui::FreeDeleter> preview(
        platform::ui::CreateForm<TF_Preview>(nullptr));
    preview->InitialZoom = QStringLiteral("Página Inteira");
    SetDevice(DeviceType::dtScreen);
    preview->Execute(*this);
}

}  // namespace forms
