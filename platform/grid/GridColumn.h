#pragma once
// A column of a grid view: what it shows (a field of the view's dataset), how (caption, width,
// alignment, display format), where (band, group), its footer summary and, for a tick column,
// the values it writes.

#include "platform/ui/Types.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace platform::grid {

using platform::ui::Alignment;

enum class SummaryKind { skNone, skSum, skCount, skMin, skMax, skAverage };
enum class SortOrder { soNone, soAscending, soDescending };

class GridColumn {
  public:
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    // DataBinding.FieldName: the field of the view's dataset the column shows.
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name) { fieldName_ = name; }
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    Alignment HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(Alignment alignment) { headerAlignment_ = alignment; }
    // A number pattern (",0.00;(,0.00)") or a date pattern ("dd/mm/yyyy hh:mm"); empty: the
    // field's own text.
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Position.BandIndex of a banded view (-1: none).
    int BandIndex() const { return bandIndex_; }
    void SetBandIndex(int index) { bandIndex_ = index; }
    // Grouping: -1 not grouped; 0, 1... the group levels in order.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    SortOrder GetSortOrder() const { return sortOrder_; }

    // A tick column: shows a check box, and a click writes ValueChecked/ValueUnchecked into the
    // field and posts at once.
    bool IsCheckBox() const { return checkBox_; }
    void SetCheckBox(bool checkBox) { checkBox_ = checkBox; }
    const QVariant& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QVariant& value) { valueChecked_ = value; }
    const QVariant& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QVariant& value) { valueUnchecked_ = value; }
    // A tick column whose marks live only in the dataset's buffer: its post leaves no update
    // pending (DataSet::PostToCacheOnly).
    bool TickInCacheOnly() const { return tickInCacheOnly_; }
    void SetTickInCacheOnly(bool cacheOnly) { tickInCacheOnly_ = cacheOnly; }
    // Runs when a click has written the tick's value into the field, before the post.
    std::function<void(GridColumn&)> OnEditValueChanged;

    // Footer summary: kind, the pattern of its text ("Total:,0" puts "Total:" before the number)
    // and the field it adds up (the column's own when empty).
    SummaryKind FooterKind() const { return footerKind_; }
    void SetFooterKind(SummaryKind kind) { footerKind_ = kind; }
    const QString& FooterFormat() const { return footerFormat_; }
    void SetFooterFormat(const QString& format) { footerFormat_ = format; }
    const QString& FooterFieldName() const { return footerField_; }
    void SetFooterFieldName(const QString& name) { footerField_ = name; }
    // A footer that shows no text while its value is 0 (a count with a word after it).
    bool FooterEmptyAtZero() const { return footerEmptyAtZero_; }
    void SetFooterEmptyAtZero(bool empty) { footerEmptyAtZero_ = empty; }

    // Lets a screen replace the footer's text (an empty text when a sum is 0...).
    std::function<void(GridColumn&, const QVariant& value, QString& text)> OnGetFooterText;
    // Lets a screen replace a cell's text.
    std::function<void(GridColumn&, int viewRow, QString& text)> OnGetDisplayText;

  private:
    friend class GridTableView;
    QString name_;
    QString caption_;
    QString fieldName_;
    int width_ = 80;
    bool visible_ = true;
    Alignment alignment_ = Alignment::taLeftJustify;
    Alignment headerAlignment_ = Alignment::taLeftJustify;
    QString displayFormat_;
    bool readOnly_ = true;
    int bandIndex_ = -1;
    int groupIndex_ = -1;
    SortOrder sortOrder_ = SortOrder::soNone;
    bool checkBox_ = false;
    QVariant valueChecked_ = 1;
    QVariant valueUnchecked_ = 0;
    bool tickInCacheOnly_ = false;
    SummaryKind footerKind_ = SummaryKind::skNone;
    QString footerFormat_;
    QString footerField_;
    bool footerEmptyAtZero_ = false;
};

enum class BandFixedKind { fkNone, fkLeft, fkRight };

class GridBand {
  public:
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    BandFixedKind FixedKind() const { return fixed_; }
    void SetFixedKind(BandFixedKind kind) { fixed_ = kind; }

  private:
    QString caption_;
    bool visible_ = true;
    BandFixedKind fixed_ = BandFixedKind::fkNone;
};

}  // namespace platform::grid
