#pragma once

#include "platform/data/DataTypes.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform::data {

class DataSet;

// One column of a dataset's current record. Values live in the dataset's record buffer; a
// Field reads and writes the record its dataset has active. Null is an invalid QVariant.
class Field {
  public:
    Field(class DataSet* owner, const QString& name, TFieldType type, int size, TFieldKind kind);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    class DataSet* DataSet() const {
        return dataSet_;
    }
    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    TFieldKind FieldKind() const { return kind_; }
    bool Calculated() const { return kind_ == fkCalculated; }
    int Index() const { return index_; }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    const QString& DisplayLabel() const { return displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    QString DisplayName() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    // Mask of DisplayText: a number mask ("#,###,###,##0.00") for numbers, a date mask
    // ("dd/mm/yyyy hh:nn") for dates.
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    // Mask of Text for numbers while editing.
    const QString& EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString& mask) { editFormat_ = mask; }

    QVariant Value() const;
    void SetValue(const QVariant& value);
    QVariant OldValue() const;
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }

    QString AsString() const;
    void SetAsString(const QString& value);
    double AsFloat() const;
    void SetAsFloat(double value);
    qint64 AsInteger() const;
    void SetAsInteger(qint64 value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QByteArray AsBlob() const;
    void SetAsBlob(const QByteArray& value);

    // The text a control shows (DisplayText) and edits (Text); SetText reads a typed text.
    QString DisplayText() const;
    QString Text() const;
    void SetText(const QString& text);

    bool CanModify() const;
    // For large-object fields: contents written since the record was last posted or read.
    bool Modified() const { return modified_; }

    std::function<void(Field&)> OnChange;
    std::function<void(Field&)> OnValidate;
    std::function<void(Field&, QString& text, bool displayText)> OnGetText;
    std::function<void(Field&, const QString& text)> OnSetText;

    // Used by the dataset.
    void setIndex(int index) { index_ = index; }
    void setDataType(TFieldType type, int size) {
        dataType_ = type;
        size_ = size;
    }
    void setModified(bool modified) { modified_ = modified; }

  private:
    // The value as the dataset holds it, read without a copy.
    const QVariant& stored() const;
    QString textOf(bool display) const;
    void setTypedText(const QString& text);

    class DataSet* dataSet_;
    QString name_;
    TFieldType dataType_;
    int size_;
    TFieldKind kind_;
    int index_ = -1;
    bool readOnly_ = false;
    bool required_ = false;
    bool visible_ = true;
    bool modified_ = false;
    QString displayLabel_;
    QString displayFormat_;
    QString editFormat_;
};

}  // namespace platform::data
