/*
 * Holds the values given to a statement's parameters until they are bound. The typed setters
 * record a type along with the value, and bindValue converts to that type only when asked. Params
 * owns its items and finds them by scanning in order, so the first of two equal names wins. A
 * statement's names are brought in by reshape, which keeps the values of names that remain.
 */
#include "platform/data/Param.h"

#include "platform/data/DataErrors.h"
#include "platform/data/ValueConvert.h"

namespace platform::data {

Param::Param(const QString& name, TFieldType type, TParamType kind)
    : name_(name), dataType_(type), paramType_(kind) {}

bool Param::IsNull() const {
    return convert::isNull(value_);
}

void Param::Clear() {
    // The declared type is kept, so bindValue still has a type to give the null.
    value_ = QVariant();
    bound_ = true;
}

void Param::SetValue(const QVariant& value) {
    // The first non-null value settles an undeclared type. Later values do not change it;
    // bindValue converts them to it.
    if (dataType_ == ftUnknown && !convert::isNull(value))
        dataType_ = convert::typeOf(value.metaType());
    value_ = convert::isNull(value) ? QVariant() : value;
    bound_ = true;
}

double Param::AsFloat() const {
    return convert::toFloat(value_);
}
void Param::SetAsFloat(double value) {
    // A currency parameter stays currency; other types become ftFloat.
    if (dataType_ != ftCurrency) dataType_ = ftFloat;
    value_ = value;
    bound_ = true;
}

qint64 Param::AsInteger() const {
    return convert::toInteger(value_);
}
void Param::SetAsInteger(qint64 value) {
    dataType_ = ftInteger;
    value_ = static_cast<qlonglong>(value);
    bound_ = true;
}

QString Param::AsString() const {
    return convert::toText(value_);
}
void Param::SetAsString(const QString& value) {
    dataType_ = ftString;
    // An empty text is stored as given, not cleared as Field::SetAsString does.
    value_ = value;
    bound_ = true;
}

QDateTime Param::AsDateTime() const {
    return convert::toDateTime(value_);
}
void Param::SetAsDateTime(const QDateTime& value) {
    dataType_ = ftDateTime;
    value_ = value.isValid() ? QVariant(value) : QVariant();
    bound_ = true;
}
void Param::SetAsDate(const QDate& value) {
    dataType_ = ftDate;
    // A date is held as a QDateTime at midnight, the same form SetAsDateTime stores.
    value_ = value.isValid() ? QVariant(QDateTime(value, QTime(0, 0))) : QVariant();
    bound_ = true;
}

bool Param::AsBoolean() const {
    return convert::toBoolean(value_);
}
void Param::SetAsBoolean(bool value) {
    dataType_ = ftBoolean;
    value_ = value;
    bound_ = true;
}

QByteArray Param::AsBlob() const {
    return convert::toBytes(value_);
}
void Param::SetAsBlob(const QByteArray& value) {
    dataType_ = ftBlob;
    value_ = value;
    bound_ = true;
}
void Param::SetAsMemo(const QString& value) {
    dataType_ = ftMemo;
    value_ = value;
    bound_ = true;
}

QVariant Param::bindValue() const {
    // The conversion runs on each call and leaves value_ alone, so a type set after the value
    // still takes effect.
    return convert::toType(value_, dataType_);
}

Param& Params::ParamByName(const QString& name) {
    if (Param* found = FindParam(name)) return *found;
    throw DataSetError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param& Params::ParamByName(const QString& name) const {
    if (const Param* found = FindParam(name)) return *found;
    throw DataSetError(QStringLiteral("Parameter '%1' not found").arg(name));
}

Param* Params::FindParam(const QString& name) {
    for (auto& item : items_)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

const Param* Params::FindParam(const QString& name) const {
    for (const auto& item : items_)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

Param& Params::CreateParam(TFieldType type, const QString& name, TParamType kind) {
    // Each item has its own allocation, so the returned reference survives later additions, until
    // Clear or a reshape drops the item. Duplicate names are not checked.
    items_.push_back(std::make_unique<Param>(name, type, kind));
    return *items_.back();
}

// With items B and C and the names A and B, the result is a new unbound A followed by the old B
// with its value; C is destroyed, and references to it dangle.
void Params::reshape(const QStringList& names) {
    std::vector<std::unique_ptr<Param>> kept;
    for (const QString& name : names) {
        std::unique_ptr<Param> item;
        for (auto& old : items_) {
            // Items already taken are null and are skipped, so a name repeated in the list gets a
            // second, fresh parameter.
            if (old && old->Name().compare(name, Qt::CaseInsensitive) == 0) {
                item = std::move(old);
                break;
            }
        }
        if (!item) item = std::make_unique<Param>(name);
        kept.push_back(std::move(item));
    }
    items_ = std::move(kept);
}

void Params::AssignValues(const Params& other) {
    for (auto& item : items_) {
        const Param* source = other.FindParam(item->Name());
        // Parameters that the other list lacks keep their type, value and bound state.
        if (!source) continue;
        item->SetDataType(source->DataType());
        item->SetParamType(source->ParamType());
        if (source->Bound()) item->SetValue(source->Value());
        // SetValue may have guessed a type; the source's declared one wins.
        item->SetDataType(source->DataType());
        // An unbound source leaves the old value in place but removes its bound mark.
        item->SetBound(source->Bound());
    }
}

}  // namespace platform::data
