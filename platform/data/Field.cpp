/*
 * Translates between the value a dataset holds for one column and the typed or textual forms that
 * code and controls use; the value itself stays in the dataset's record buffer. Typed getters
 * convert the stored value directly, while AsString and the control texts ask the dataset through
 * Value. Writes end in SetValue, with text first parsed by data type, so the dataset sees each
 * change. OnGetText and OnSetText, when set, replace the built-in text conversion entirely.
 */
#include "platform/data/Field.h"

#include "platform/data/DataErrors.h"
#include "platform/data/DataSet.h"
#include "platform/data/LocalFormat.h"
#include "platform/data/ValueConvert.h"

#include <QRegularExpression>

namespace platform::data {

Field::Field(class DataSet* owner, const QString& name, TFieldType type, int size, TFieldKind kind)
    : dataSet_(owner), name_(name), dataType_(type), size_(size), kind_(kind) {}

QVariant Field::Value() const {
    return dataSet_->fieldValue(*this);
}

const QVariant& Field::stored() const {
    return dataSet_->storedValue(*this);
}

void Field::SetValue(const QVariant& value) {
    dataSet_->setFieldValue(*this, value);
}

QVariant Field::OldValue() const {
    return dataSet_->fieldOldValue(*this);
}

bool Field::IsNull() const {
    return convert::isNull(stored());
}

QString Field::AsString() const {
    const QVariant value = Value();
    if (convert::isNull(value)) return QString();
    // Dates use fixed forms here and ignore DisplayFormat. A ftDateTime at midnight drops its
    // time: 5 March 2024 00:00 gives "05/03/2024".
    if (dataType_ == ftDate)
        return format::formatDateTime(QStringLiteral("dd/mm/yyyy"), convert::toDateTime(value));
    if (dataType_ == ftTime)
        return format::formatDateTime(QStringLiteral("hh:nn:ss"), convert::toDateTime(value));
    if (dataType_ == ftDateTime) return format::dateTimeToText(convert::toDateTime(value));
    return convert::toText(value);
}

void Field::SetAsString(const QString& value) {
    // An empty text is a null, as the database reads it.
    if (value.isEmpty()) {
        Clear();
        return;
    }
    setTypedText(value);
}

double Field::AsFloat() const {
    return convert::toFloat(stored());
}
void Field::SetAsFloat(double value) {
    SetValue(value);
}

qint64 Field::AsInteger() const {
    return convert::toInteger(stored());
}
void Field::SetAsInteger(qint64 value) {
    SetValue(static_cast<qlonglong>(value));
}

QDateTime Field::AsDateTime() const {
    return convert::toDateTime(stored());
}
void Field::SetAsDateTime(const QDateTime& value) {
    // An invalid date is stored as a null, not as a QVariant wrapping an invalid QDateTime.
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

bool Field::AsBoolean() const {
    return convert::toBoolean(stored());
}
void Field::SetAsBoolean(bool value) {
    SetValue(value);
}

QByteArray Field::AsBlob() const {
    return convert::toBytes(stored());
}
void Field::SetAsBlob(const QByteArray& value) {
    SetValue(value.isEmpty() ? QVariant() : QVariant(value));
}

// Expects non-empty text, since both callers turn an empty one into a null first. A text that
// cannot be parsed raises before SetValue is reached, so the old value stays.
void Field::setTypedText(const QString& text) {
    if (isNumericType(dataType_)) {
        double number = 0;
        if (!format::textToFloat(text, &number))
            throw DataSetError(
                QStringLiteral("'%1' is not a valid floating point value").arg(text));
        SetValue(number);
    } else if (isDateType(dataType_)) {
        QDateTime parsed = format::textToDateTime(text);
        if (!parsed.isValid())
            throw DataSetError(QStringLiteral("'%1' is not a valid date and time").arg(text));
        SetValue(parsed);
    } else if (dataType_ == ftBoolean) {
        SetValue(convert::toBoolean(text));
    } else {
        SetValue(text);
    }
}

QString Field::textOf(bool display) const {
    if (OnGetText) {
        QString text;
        // The handler starts with an empty text, and whatever it leaves is the result, also for a
        // null. It must not call DisplayText or Text on this field, which would enter the handler
        // again.
        OnGetText(const_cast<Field&>(*this), text, display);
        return text;
    }
    const QVariant value = Value();
    if (convert::isNull(value)) return QString();
    if (isNumericType(dataType_)) {
        const QString& mask = display ? displayFormat_ : editFormat_;
        if (!mask.isEmpty()) return format::formatFloat(mask, convert::toFloat(value));
        if (dataType_ == ftFloat || dataType_ == ftCurrency || dataType_ == ftBCD)
            return format::floatToText(convert::toFloat(value));
        return QString::number(convert::toInteger(value));
    }
    // EditFormat applies to numbers only, so a date being edited, or one without a mask, falls
    // through to the fixed forms of AsString.
    if (isDateType(dataType_) && display && !displayFormat_.isEmpty())
        return format::formatDateTime(displayFormat_, convert::toDateTime(value));
    return AsString();
}

QString Field::DisplayText() const {
    return textOf(true);
}

QString Field::Text() const {
    return textOf(false);
}

void Field::SetText(const QString& text) {
    // The handler takes over completely: nothing is stored unless it stores the value itself.
    if (OnSetText) {
        OnSetText(*this, text);
        return;
    }
    if (text.isEmpty()) {
        Clear();
        return;
    }
    if (isNumericType(dataType_)) {
        // A typed number may carry thousands points ("1.234,56").
        static const QRegularExpression grouped(
            QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
        QString plain = text.trimmed();
        // Points go only when the whole text is grouped in threes: "1.234,56" becomes "1234,56"
        // and "1.234" becomes 1234, while "1.5" stays 1.5. SetAsString skips this step and reads
        // "1.234" as 1.234.
        if (grouped.match(plain).hasMatch()) plain.remove(QLatin1Char('.'));
        setTypedText(plain);
        return;
    }
    setTypedText(text);
}

bool Field::CanModify() const {
    return !readOnly_ && kind_ == fkData && dataSet_ && dataSet_->CanModify();
}

}  // namespace platform::data
