#pragma once
// The controls a band holds: labels, database texts, memos that grow, images, shapes and
// lines, system variables, database calculations and variables calculated by events.
// Positions are millimetres from the band's top-left corner.

#include "platform/report/PageModel.h"
#include "platform/report/ReportTypes.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform::report {

class Band;
class Group;
class ReportData;

// What a control needs while it prints.
struct PrintContext {
    ReportData* data = nullptr;  // the report's rows, on the record being printed
    QDateTime printTime;         // when the report was generated
};

// The default report font: DejaVu Sans 8 pt.
QFont DefaultReportFont();

class ReportControl {
  public:
    explicit ReportControl(QString name);
    virtual ~ReportControl();
    ReportControl(const ReportControl&) = delete;
    ReportControl& operator=(const ReportControl&) = delete;

    const QString& Name() const { return name_; }
    Band* Parent() const { return parent_; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double mm) { left_ = mm; }
    void SetTop(double mm) { top_ = mm; }
    void SetWidth(double mm) { width_ = mm; }
    void SetHeight(double mm) { height_ = mm; }
    void SetBounds(double left, double top, double width, double height);
    double Right() const { return left_ + width_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }
    // Text and line colour.
    const QColor& FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color) { fontColor_ = color; }
    // Background; an invalid colour leaves the control transparent.
    const QColor& Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }

    // Runs each time the control is about to print, before its text is read: it may hide the
    // control or change its font, colour, size or text.
    std::function<void(ReportControl&)> OnPrint;

    // Places the control's items at `origin` (the band's top-left corner on the page) and
    // gives the height the band needs for it: its bottom edge when it stretched, else 0 (a
    // fixed control never changes its band's height). Nothing is placed when it is hidden.
    double Render(const PrintContext& context, QPointF origin, std::vector<PageItem>& out);

    // Used by the band that owns it.
    void setParent(Band* band) { parent_ = band; }

  protected:
    virtual double renderVisible(const PrintContext& context, QPointF origin,
                                 std::vector<PageItem>& out) = 0;
    PageItem baseItem(ItemKind kind, QPointF origin) const;

  private:
    QString name_;
    Band* parent_ = nullptr;
    double left_ = 0;
    double top_ = 0;
    double width_ = 20;
    double height_ = 5;
    bool visible_ = true;
    QFont font_ = DefaultReportFont();
    QColor fontColor_ = Qt::black;
    QColor color_;
};

// Base of the controls that print one text.
class TextControl : public ReportControl {
  public:
    using ReportControl::ReportControl;

    Alignment TextAlignment() const { return alignment_; }
    void SetTextAlignment(Alignment alignment) { alignment_ = alignment; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap) { wordWrap_ = wrap; }
    // Grows downward to hold every line of its text (the band grows with it).
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }
    // Takes the width of its text (a right-aligned control keeps its right edge).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

    // The text as it will print, for this record.
    QString Text(const PrintContext& context) const { return resolveText(context); }

    // Runs after the text is read: the handler may change it.
    std::function<void(TextControl&, QString& text)> OnGetText;

  protected:
    virtual QString resolveText(const PrintContext& context) const = 0;
    // A text that depends on the page number or the page count is completed after the
    // report is laid out; such controls give the pattern here ("%1" page, "%2" page count).
    virtual QString pagePattern() const { return {}; }
    double renderVisible(const PrintContext& context, QPointF origin,
                         std::vector<PageItem>& out) override;

  private:
    Alignment alignment_ = Alignment::taLeftJustify;
    bool wordWrap_ = false;
    bool stretch_ = false;
    bool autoSize_ = false;
};

// A fixed text.
class Label : public TextControl {
  public:
    using TextControl::TextControl;
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

  protected:
    QString resolveText(const PrintContext&) const override { return caption_; }

  private:
    QString caption_;
};

// Lines of text that usually grow: Stretch and WordWrap are on.
class Memo : public TextControl {
  public:
    explicit Memo(QString name);
    const QString& Lines() const { return lines_; }
    void SetLines(const QString& text) { lines_ = text; }

  protected:
    QString resolveText(const PrintContext&) const override { return lines_; }

  private:
    QString lines_;
};

// A field of the report's rows with a display format (see FormatFieldValue); without one, the
// format the rows give the field.
class DBText : public TextControl {
  public:
    using TextControl::TextControl;
    const QString& DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
    // Rows of its own instead of the report's (a header showing another query's field).
    ReportData* DataPipeline() const { return pipeline_; }
    void SetDataPipeline(ReportData* data) { pipeline_ = data; }

  protected:
    QString resolveText(const PrintContext& context) const override;

  private:
    QString dataField_;
    QString displayFormat_;
    ReportData* pipeline_ = nullptr;
};

// A text field that grows with its contents.
class DBMemo : public DBText {
  public:
    explicit DBMemo(QString name);
};

enum class SystemVarType {
    vtPrintDate,      // "dd/mm/yyyy"
    vtPrintTime,      // "hh:nn:ss"
    vtPrintDateTime,  // "dd/mm/yyyy hh:nn:ss"
    vtPageNo,         // "1"
    vtPageCount,      // "3"
    vtPageSetDesc,    // "Página 1 de 3"
};

// A value of the print run. DisplayFormat is a date pattern for the date and time kinds and,
// for the page kinds, a text in which "%1" is the page number and "%2" the page count.
class SystemVariable : public TextControl {
  public:
    using TextControl::TextControl;
    SystemVarType VarType() const { return varType_; }
    void SetVarType(SystemVarType type) { varType_ = type; }
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }

  protected:
    QString resolveText(const PrintContext& context) const override;
    QString pagePattern() const override;

  private:
    SystemVarType varType_ = SystemVarType::vtPrintDate;
    QString displayFormat_;
};

// The running state of a calculation; saved and restored when a group is moved to the next
// page and printed again.
struct CalcState {
    double sum = 0;
    qint64 count = 0;   // records seen
    qint64 valued = 0;  // records whose value was not null
    QVariant min;
    QVariant max;
    QVariant value;  // a Variable's value
};

// Base of the controls that accumulate over the records: reset when their reset group starts
// (never, without one: a grand total).
class CalcControl : public TextControl {
  public:
    using TextControl::TextControl;
    Group* ResetGroup() const { return resetGroup_; }
    void SetResetGroup(Group* group) { resetGroup_ = group; }
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }

    // Used by the engine: a record is printed; the group starts again.
    virtual void Accumulate(ReportData& data) = 0;
    virtual void Reset() { state_ = CalcState(); }
    const CalcState& State() const { return state_; }
    void SetState(const CalcState& state) { state_ = state; }

  protected:
    CalcState state_;

  private:
    Group* resetGroup_ = nullptr;
    QString displayFormat_;
};

enum class DBCalcType { dcSum, dcCount, dcAverage, dcMinimum, dcMaximum };

// Sum, count, average, minimum or maximum of a field over the records printed since the
// reset group started.
class DBCalc : public CalcControl {
  public:
    using CalcControl::CalcControl;
    const QString& DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    DBCalcType CalcType() const { return calcType_; }
    void SetCalcType(DBCalcType type) { calcType_ = type; }

    // Sum and average of the non-null values, count of the records, minimum and maximum
    // (null before any value).
    QVariant Value() const;
    void Accumulate(ReportData& data) override;

  protected:
    QString resolveText(const PrintContext& context) const override;

  private:
    QString dataField_;
    DBCalcType calcType_ = DBCalcType::dcSum;
};

// A value computed by an event: OnCalc runs once for every record printed (after the reset
// group started, the value is null again).
class Variable : public CalcControl {
  public:
    using CalcControl::CalcControl;
    QVariant Value() const { return state_.value; }
    void SetValue(const QVariant& value) { state_.value = value; }

    std::function<void(Variable&, ReportData& data)> OnCalc;
    void Accumulate(ReportData& data) override;

  protected:
    QString resolveText(const PrintContext& context) const override;
};

// A picture: fixed, or read from a field holding an image file's bytes (a logo in a BLOB).
// Stretched to the control's rectangle unless MaintainAspectRatio is on.
class Image : public ReportControl {
  public:
    using ReportControl::ReportControl;
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture) { picture_ = picture; }
    // Reads PNG, JPEG, BMP ... bytes; false (and an empty picture) when they are no image.
    bool LoadFromData(const QByteArray& bytes);
    const QString& DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    bool MaintainAspectRatio() const { return keepAspect_; }
    void SetMaintainAspectRatio(bool keep) { keepAspect_ = keep; }

  protected:
    double renderVisible(const PrintContext& context, QPointF origin,
                         std::vector<PageItem>& out) override;

  private:
    QImage picture_;
    QString dataField_;
    bool keepAspect_ = false;
};

enum class ShapeType {
    stRectangle,
    stEllipse,
    stHorLine,     // across the middle of the control
    stVertLine,    // down the middle of the control
    stTopLine,     // along the top edge
    stBottomLine,  // along the bottom edge
};

// Shapes and lines; the pen takes the font colour, the fill the background colour.
class Shape : public ReportControl {
  public:
    using ReportControl::ReportControl;
    ShapeType Type() const { return type_; }
    void SetType(ShapeType type) { type_ = type; }
    double PenWidth() const { return penWidth_; }
    void SetPenWidth(double mm) { penWidth_ = mm; }

  protected:
    double renderVisible(const PrintContext& context, QPointF origin,
                         std::vector<PageItem>& out) override;

  private:
    ShapeType type_ = ShapeType::stRectangle;
    double penWidth_ = 0.2;
};

}  // namespace platform::report
