/*
 * Turns the columns of a grid or view into a printed listing, with a heading and a data field side
 * by side for each column. Each CriaRelatorio first connects the dataset through usesDataSet, then
 * reduces its source's columns to Coluna records and passes them to addColumns. addColumn places
 * them from left to right, turns the page to landscape when the width runs out and drops what
 * still does not fit. The segundaGeracao_ flag changes the column selection, the heading alignment
 * and the data font.
 */
#include "forms/report/TF_Listagem5.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/GridTableView.h"
#include "platform/report/QueryReportData.h"

#include <QFont>

namespace forms {

using namespace platform::report;
using platform::data::TFieldType;

namespace {

// How far right the footer items move when the page turns to landscape (design units).
constexpr int kLandscapeShift = 328;
// Space between two headings (design units).
constexpr int kColumnGap = 10;

bool isNumberKind(TFieldType type) {
    using namespace platform::data;
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
            return true;
        default:
            return false;
    }
}

// The grid toolkit's views also right-align text memos and date-times.
bool isViewRightKind(TFieldType type) {
    using namespace platform::data;
    return isNumberKind(type) || type == ftMemo || type == ftDateTime;
}

// A name without a field in the dataset gives ftUnknown, which counts as no number and leaves the
// column aligned to the left. The dataset must not be null.
TFieldType typeOf(platform::data::DataSet* dataSet, const QString& fieldName) {
    const platform::data::Field* field = dataSet->FindField(fieldName);
    return field ? field->DataType() : platform::data::ftUnknown;
}

// Moves relative to the current place, so a second call would shift the control again.
void moveRight(ReportControl& control, int units) {
    control.SetLeft(control.Left() + DesignToMm(units));
}

}  // namespace

// Sets the page's fixed parts and adds the two column bands empty. They get their controls later,
// when a CriaRelatorio runs.
TF_Listagem5::TF_Listagem5() {
    QRBand2->SetHeight(DesignToMm(66));
    QRImage1->SetHeight(DesignToMm(61));
    QRLabel1->SetTop(DesignToMm(33));
    QRShape2->SetVisible(false);
    ShapeRodape->SetVisible(false);
    for (ReportControl* item : std::initializer_list<ReportControl*>{QRLabel4, QRLabel5, QRSysData1,
                                                                     QRLabel6, QRSysData2})
        item->SetTop(DesignToMm(4));
    QRLabel5->SetLeft(DesignToMm(393));
    QRSysData1->SetLeft(DesignToMm(451));

    ColumnHeaderBand1 = &AddBand(BandType::btColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->SetHeight(DesignToMm(20));
    ColumnHeaderBand1->SetColor(QColor(0xC0, 0xC0, 0xC0));
    DetailBand1 = &AddBand(BandType::btDetail, QStringLiteral("DetailBand1"));
    DetailBand1->SetHeight(DesignToMm(17));
    DetailBand1->SetColor(Qt::white);
}

// The plain constructor does the whole layout first. Setting the flag afterwards is enough,
// because it is read only when columns are added.
TF_Listagem5::TF_Listagem5(SegundaGeracao) : TF_Listagem5() {
    segundaGeracao_ = true;
}

TF_Listagem5::~TF_Listagem5() = default;

platform::data::DataSet* TF_Listagem5::DataSet() const {
    return data_ ? &data_->DataSet() : nullptr;
}

// Connects the report to a new data source, or returns false and leaves it without one when the
// dataset is null. Callers then add no columns.
bool TF_Listagem5::usesDataSet(platform::data::DataSet* dataSet) {
    // The pipeline is detached before the old data object is destroyed, so the report does not
    // keep a pointer to a freed object.
    SetDataPipeline(nullptr);
    data_.reset();
    if (!dataSet) return false;
    data_ = std::make_unique<QueryReportData>(*dataSet);
    SetDataPipeline(data_.get());
    return true;
}

void TF_Listagem5::CriaRelatorio(platform::grid::DBGrid* grid) {
    // A missing grid or data source ends as a null dataset, so the check below covers them all and
    // grid is known to be set from there on.
    platform::data::DataSet* dataSet =
        grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!usesDataSet(dataSet)) return;
    std::vector<Coluna> colunas;
    for (int i = 0; i < grid->ColumnCount(); ++i) {
        const platform::grid::DBGridColumn* column = grid->Columns(i);
        Coluna coluna;
        coluna.fieldName = column->FieldName();
        coluna.caption = column->TitleCaption();
        // A column without a title takes the field's display label, and when that is empty or the
        // field is missing, the field name itself.
        if (coluna.caption.isEmpty()) {
            const platform::data::Field* field = dataSet->FindField(column->FieldName());
            coluna.caption = field && !field->DisplayLabel().isEmpty() ? field->DisplayLabel()
                                                                       : column->FieldName();
        }
        coluna.width = column->Width();
        coluna.alignRight = isNumberKind(typeOf(dataSet, column->FieldName()));
        coluna.visible = column->Visible();
        colunas.push_back(coluna);
    }
    addColumns(colunas);
}

void TF_Listagem5::CriaRelatorio(platform::grid::GridTableView* view) {
    if (view && view->IsBanded()) {
        // The cast selects the banded overload; without it this method would call itself without
        // end.
        CriaRelatorio(static_cast<platform::grid::GridBandedTableView*>(view));
        return;
    }
    platform::data::DataSet* dataSet = view ? view->DataSet() : nullptr;
    if (!usesDataSet(dataSet)) return;
    std::vector<Coluna> colunas;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        const platform::grid::GridColumn* column = view->Columns(i);
        colunas.push_back({column->Caption(), column->FieldName(), column->Width(),
                           isViewRightKind(typeOf(dataSet, column->FieldName()))});
    }
    addColumns(colunas);
}

void TF_Listagem5::CriaRelatorio(platform::grid::GridBandedTableView* view) {
    platform::data::DataSet* dataSet = view ? view->DataSet() : nullptr;
    if (!usesDataSet(dataSet)) return;
    std::vector<Coluna> colunas;
    // The banded view hands over just its visible columns, whereas the plain view above is read
    // column by column in full.
    for (const platform::grid::GridColumn* column : view->VisibleColumns()) {
        colunas.push_back({column->Caption(), column->FieldName(), column->Width(),
                           isViewRightKind(typeOf(dataSet, column->FieldName()))});
    }
    addColumns(colunas);
}

void TF_Listagem5::addColumns(const std::vector<Coluna>& colunas) {
    int index = 0;
    for (const Coluna& coluna : colunas) {
        // Only the second generation leaves out hidden columns. The index counts the columns
        // passed on, so a hidden one between two visible ones leaves them numbered 1 and 2.
        if (segundaGeracao_ && !coluna.visible) continue;
        addColumn(coluna, ++index);
    }
}

// Adds a heading and its data field at the same left edge and width, so both bands line up.
// Positions are worked out in design units and converted to millimetres when set.
void TF_Listagem5::addColumn(const Coluna& coluna, int index) {
    const Alignment alignment =
        coluna.alignRight ? Alignment::taRightJustify : Alignment::taLeftJustify;
    // Read before the new heading is added, which would otherwise count itself. The first column
    // starts at 1; if it is 100 wide it ends at 101, and the next one starts at 111.
    const int rightmost = MmToDesign(ColumnHeaderBand1->ControlsRight());
    const int left = ColumnHeaderBand1->Controls().empty() ? 1 : rightmost + kColumnGap;

    // The index keeps the names apart when two columns show the same field. A field NOME in the
    // first column gives Heading1_NOME and Data1_NOME, the names used to remove them below.
    const QString suffix = QStringLiteral("%1_%2").arg(index).arg(coluna.fieldName);
    const QString headingName = QStringLiteral("Heading") + suffix;
    const QString dataName = QStringLiteral("Data") + suffix;

    auto& heading = ColumnHeaderBand1->Add<Label>(headingName);
    heading.SetAutoSize(false);
    heading.SetCaption(coluna.caption);
    QFont bold = heading.Font();
    bold.setBold(true);
    heading.SetFont(bold);
    heading.SetColor(QColor());  // transparent
    // Second generation headings stay on the left even over numbers, while the data below follows
    // the column's alignment.
    heading.SetTextAlignment(segundaGeracao_ ? Alignment::taLeftJustify : alignment);
    heading.SetBounds(DesignToMm(left), DesignToMm(3), DesignToMm(coluna.width), DesignToMm(15));

    auto& text = DetailBand1->Add<DBText>(dataName);
    text.SetDataField(coluna.fieldName);
    text.SetTextAlignment(alignment);
    if (segundaGeracao_) {
        // A font height of 12 pixels on the 96-per-inch design grid: 9 points.
        QFont detalhe(QStringLiteral("Arial"));
        detalhe.setPointSizeF(9);
        text.SetFont(detalhe);
    }
    text.SetBounds(DesignToMm(left), DesignToMm(1), DesignToMm(coluna.width), DesignToMm(15));

    const int right = left + coluna.width;
    // The first column past the right edge turns the page. The orientation test keeps the footer
    // items from being shifted again by later columns; QRLabel4 keeps its place.
    if (right > BandWidth() && Page().Orientation() == TPrinterOrientation::poPortrait) {
        SetLandscape();
        for (ReportControl* item :
             std::initializer_list<ReportControl*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
            moveRight(*item, kLandscapeShift);
    }
    // BandWidth is asked again because the page may have turned since. A column that still ends
    // beyond it loses both controls, so a narrower one after it can take the same left position.
    if (right > BandWidth()) {
        ColumnHeaderBand1->Remove(headingName);
        DetailBand1->Remove(dataName);
    }
}

}  // namespace forms
