/*
 * Turns report controls into page items. Render runs the control's event and hands visible
 * controls to renderVisible, which appends to the caller's list and returns the height that
 * stretching needs. Text controls share one layout routine and differ in resolveText, which reads
 * a caption, a field, the print time or a running total. Calculations must therefore receive
 * Accumulate for a record before they are rendered, and Reset when their group restarts.
 */
#include "platform/report/Controls.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatDateTime.h"
#include "platform/report/ReportData.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/ValueText.h"

#include <QByteArray>

#include <algorithm>
#include <utility>

namespace platform::report {

namespace core = platform::core;

QFont DefaultReportFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    return font;
}

ReportControl::ReportControl(QString name) : name_(std::move(name)) {}

ReportControl::~ReportControl() = default;

void ReportControl::SetBounds(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// The event runs even for a hidden control, so a handler can show it again; visibility is tested
// only afterwards.
double ReportControl::Render(const PrintContext& context, QPointF origin,
                             std::vector<PageItem>& out) {
    if (OnPrint) OnPrint(*this);
    if (!visible_) return 0;
    return renderVisible(context, origin, out);
}

// Shifts the control's band-relative rectangle to the page by adding the origin, and copies the
// current font and colours, so later changes to the control do not affect the item.
PageItem ReportControl::baseItem(ItemKind kind, QPointF origin) const {
    PageItem item;
    item.kind = kind;
    item.name = name_;
    item.rect = QRectF(origin.x() + left_, origin.y() + top_, width_, height_);
    item.font = font_;
    item.color = fontColor_;
    item.fill = color_;
    return item;
}

double TextControl::renderVisible(const PrintContext& context, QPointF origin,
                                  std::vector<PageItem>& out) {
    QString text = resolveText(context);
    if (OnGetText) OnGetText(*this, text);
    PageItem item = baseItem(ItemKind::Text, origin);
    item.alignment = alignment_;
    item.pagePattern = pagePattern();
    // Stretching implies wrapping, even with word wrap off; otherwise only explicit line breaks
    // split the text.
    QStringList lines =
        (wordWrap_ || stretch_) ? WrapText(Font(), text, Width()) : text.split(QLatin1Char('\n'));
    // Fits the rectangle to the widest line. With left 10, width 40 and a 25 mm text, right
    // alignment gives 25 to 50, centring 17.5 to 42.5 and left alignment 10 to 35. A text wider
    // than the control makes the rectangle grow by the same rules.
    if (autoSize_ && !wordWrap_) {
        double widest = 0;
        for (const QString& line : lines) widest = std::max(widest, TextWidthMm(Font(), line));
        if (alignment_ == Alignment::taRightJustify)
            item.rect.setLeft(item.rect.right() - widest);
        else if (alignment_ == Alignment::taCenter)
            item.rect.adjust((Width() - widest) / 2, 0, -(Width() - widest) / 2, 0);
        else
            item.rect.setWidth(widest);
    }
    // The set height is a minimum: stretching never shrinks the control.
    if (stretch_) {
        const double needed = static_cast<double>(lines.size()) * LineHeightMm(Font());
        item.rect.setHeight(std::max(Height(), needed));
    }
    item.text = lines.join(QLatin1Char('\n'));
    // Measured from the band's top, not the page's: a control at top 2 that needs 12 mm reports
    // 14. It is computed before the item is moved into the list.
    const double bottom = stretch_ ? item.rect.bottom() - origin.y() : 0;
    out.push_back(std::move(item));
    return bottom;
}

Memo::Memo(QString name) : TextControl(std::move(name)) {
    SetStretch(true);
    SetWordWrap(true);
}

// The control's own rows win over the report's. With no rows or no field name the text is empty,
// and the rows' format applies only when the control has none.
QString DBText::resolveText(const PrintContext& context) const {
    ReportData* data = pipeline_ != nullptr ? pipeline_ : context.data;
    if (data == nullptr || dataField_.isEmpty()) return {};
    const QString format =
        displayFormat_.isEmpty() ? data->FieldDisplayFormat(dataField_) : displayFormat_;
    return FormatFieldValue(data->FieldValue(dataField_), format);
}

DBMemo::DBMemo(QString name) : DBText(std::move(name)) {
    SetStretch(true);
    SetWordWrap(true);
}

QString SystemVariable::resolveText(const PrintContext& context) const {
    // Taken from the context, not the clock, so one run prints the same moment throughout.
    const core::TDateTime when = core::DateTimeFromQt(context.printTime);
    switch (varType_) {
        case SystemVarType::vtPrintDate:
            return core::FormatDateTime(
                displayFormat_.isEmpty() ? QStringLiteral("dd/mm/yyyy") : displayFormat_, when);
        case SystemVarType::vtPrintTime:
            return core::FormatDateTime(
                displayFormat_.isEmpty() ? QStringLiteral("hh:nn:ss") : displayFormat_, when);
        case SystemVarType::vtPrintDateTime:
            return core::FormatDateTime(
                displayFormat_.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : displayFormat_,
                when);
        case SystemVarType::vtPageNo:
        case SystemVarType::vtPageCount:
        case SystemVarType::vtPageSetDesc:
            break;
    }
    return pagePattern();  // completed once the pages are known
}

// The date and time kinds must return an empty pattern even when a display format is set, because
// theirs is a date format and not a page text with "%1" and "%2".
QString SystemVariable::pagePattern() const {
    if (!displayFormat_.isEmpty() && varType_ != SystemVarType::vtPrintDate &&
        varType_ != SystemVarType::vtPrintTime && varType_ != SystemVarType::vtPrintDateTime)
        return displayFormat_;
    switch (varType_) {
        case SystemVarType::vtPageNo:
            return QStringLiteral("%1");
        case SystemVarType::vtPageCount:
            return QStringLiteral("%2");
        case SystemVarType::vtPageSetDesc:
            return QString::fromUtf8("Página %1 de %2");
        default:
            return {};
    }
}

QVariant DBCalc::Value() const {
    switch (calcType_) {
        case DBCalcType::dcSum:
            return state_.sum;
        case DBCalcType::dcCount:
            return state_.count;
        case DBCalcType::dcAverage:
            // Divides by the non-null values, not by the records: 10, null and 20 give 30 / 2 =
            // 15. With no values the average is 0 instead of a division by zero.
            return state_.valued > 0 ? QVariant(state_.sum / static_cast<double>(state_.valued))
                                     : QVariant(0.0);
        case DBCalcType::dcMinimum:
            return state_.min;
        case DBCalcType::dcMaximum:
            return state_.max;
    }
    return {};
}

// Updates the figures for each calculation type at once, whichever one is selected. The record is
// counted before the early returns, so a count works without a field and includes null values.
void DBCalc::Accumulate(ReportData& data) {
    ++state_.count;
    if (dataField_.isEmpty()) return;
    const QVariant value = data.FieldValue(dataField_);
    if (!value.isValid() || value.isNull()) return;
    ++state_.valued;
    if (value.canConvert<double>()) state_.sum += value.toDouble();
    // Values that cannot be ordered compare as not less, so the earlier minimum or maximum stays.
    auto less = [](const QVariant& a, const QVariant& b) {
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    };
    if (!state_.min.isValid() || less(value, state_.min)) state_.min = value;
    if (!state_.max.isValid() || less(state_.max, value)) state_.max = value;
}

QString DBCalc::resolveText(const PrintContext&) const {
    const QVariant value = Value();
    // A plain count skips the field formatter and prints as a bare integer.
    if (calcType_ == DBCalcType::dcCount && DisplayFormat().isEmpty())
        return QString::number(state_.count);
    return FormatFieldValue(value, DisplayFormat());
}

void Variable::Accumulate(ReportData& data) {
    if (OnCalc) OnCalc(*this, data);
}

QString Variable::resolveText(const PrintContext&) const {
    return FormatFieldValue(state_.value, DisplayFormat());
}

// A failed load also discards the previous picture.
bool Image::LoadFromData(const QByteArray& bytes) {
    picture_ = QImage::fromData(bytes);
    return !picture_.isNull();
}

double Image::renderVisible(const PrintContext& context, QPointF origin,
                            std::vector<PageItem>& out) {
    PageItem item = baseItem(ItemKind::Image, origin);
    item.keepAspect = keepAspect_;
    item.image = picture_;
    // When a field is set and rows are present, the field replaces the fixed picture. There is no
    // fallback: bytes that are no image print nothing.
    if (!dataField_.isEmpty() && context.data != nullptr) {
        const QVariant value = context.data->FieldValue(dataField_);
        item.image = QImage::fromData(value.toByteArray());
    }
    if (!item.image.isNull()) out.push_back(std::move(item));
    return 0;
}

double Shape::renderVisible(const PrintContext&, QPointF origin, std::vector<PageItem>& out) {
    PageItem item = baseItem(ItemKind::Rectangle, origin);
    item.penWidth = penWidth_;
    // A copy, because the line cases overwrite the item's rectangle with one of zero width or
    // height. For an area from 10 to 16 mm down the page, the middle line lies at 13 and the
    // bottom line at 16.
    const QRectF area = item.rect;
    switch (type_) {
        case ShapeType::stRectangle:
            break;
        case ShapeType::stEllipse:
            item.kind = ItemKind::Ellipse;
            break;
        case ShapeType::stHorLine:
            item.kind = ItemKind::Line;
            item.rect = QRectF(area.left(), area.center().y(), area.width(), 0);
            break;
        case ShapeType::stVertLine:
            item.kind = ItemKind::Line;
            item.rect = QRectF(area.center().x(), area.top(), 0, area.height());
            break;
        case ShapeType::stTopLine:
            item.kind = ItemKind::Line;
            item.rect = QRectF(area.left(), area.top(), area.width(), 0);
            break;
        case ShapeType::stBottomLine:
            item.kind = ItemKind::Line;
            item.rect = QRectF(area.left(), area.bottom(), area.width(), 0);
            break;
    }
    out.push_back(std::move(item));
    return 0;
}

}  // namespace platform::report
