#include "forms/report/TF_Listagem.h"

#include <QFont>

namespace forms {

using namespace platform::report;

TF_Listagem* F_Listagem = nullptr;

namespace {

void place(ReportControl& control, double left, double top, double width, double height) {
    control.SetBounds(DesignToMm(left), DesignToMm(top), DesignToMm(width), DesignToMm(height));
}

}  // namespace

TF_Listagem::TF_Listagem() : TF_Listagem5(SegundaGeracao{}) {
    SetPrintIfEmpty(false);

    // The page header: logo and title, no line under them.
    QRBand2->SetHeight(DesignToMm(49));
    place(*QRImage1, 2, 2, 146, 41);
    QFont titulo(QStringLiteral("Tahoma"));
    titulo.setPointSizeF(14);
    QRLabel1->SetFont(titulo);
    QRLabel1->SetTop(DesignToMm(20));
    QRShape2->SetVisible(false);

    // The footer: a line on its top edge and the items where this generation puts them.
    QRBand4->SetHeight(DesignToMm(34));
    ShapeRodape->SetVisible(true);
    QRLabel4->SetCaption(QStringLiteral("ORVEK - Sistemas Corporativos"));
    QRLabel4->SetLeft(DesignToMm(-2));
    QRLabel5->SetLeft(DesignToMm(435));
    QRSysData1->SetLeft(DesignToMm(496));
    QRSysData1->SetWidth(DesignToMm(120));
    QRLabel6->SetLeft(DesignToMm(624));
    QRSysData2->SetLeft(DesignToMm(676));
    QRSysData2->SetWidth(DesignToMm(42));

    ColumnHeaderBand1->SetHeight(DesignToMm(18));
    DetailBand1->SetHeight(DesignToMm(14));
}

TF_Listagem::~TF_Listagem() = default;

}  // namespace forms
