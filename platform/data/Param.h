#pragma once

#include "platform/data/DataTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform::data {

// One named parameter of a statement or stored procedure. A parameter is bound once a value
// was given (also a null through Clear); the declared type decides how the value is bound.
class Param {
  public:
    explicit Param(const QString& name, TFieldType type = ftUnknown, TParamType kind = ptInput);

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType type) { dataType_ = type; }
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType type) { paramType_ = type; }

    bool Bound() const { return bound_; }
    void SetBound(bool bound) { bound_ = bound; }
    bool IsNull() const;
    void Clear();  // a null value, still bound

    QVariant Value() const { return value_; }
    void SetValue(const QVariant& value);  // takes the value's type when none was declared

    double AsFloat() const;
    void SetAsFloat(double value);
    qint64 AsInteger() const;
    void SetAsInteger(qint64 value);
    QString AsString() const;
    void SetAsString(const QString& value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    void SetAsDate(const QDate& value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QByteArray AsBlob() const;
    void SetAsBlob(const QByteArray& value);
    void SetAsMemo(const QString& value);

    // The value as the driver gets it: converted to the declared type, a typed null when null.
    QVariant bindValue() const;

  private:
    QString name_;
    TFieldType dataType_;
    TParamType paramType_;
    QVariant value_;
    bool bound_ = false;
};

// The parameters of a statement, found by name without regard to case.
class Params {
  public:
    Params() = default;
    Params(const Params&) = delete;
    Params& operator=(const Params&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    Param& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
    const Param& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    Param& operator[](int index) { return Items(index); }

    // Raises "Parameter 'X' not found" when there is none.
    Param& ParamByName(const QString& name);
    const Param& ParamByName(const QString& name) const;
    Param* FindParam(const QString& name);
    const Param* FindParam(const QString& name) const;

    Param& CreateParam(TFieldType type, const QString& name, TParamType kind);
    void Clear() { items_.clear(); }
    // Makes the list hold exactly `names`, in that order, keeping the parameter objects (and
    // their values) of names already there.
    void reshape(const QStringList& names);
    // Copies type, value and bound state of every parameter with the same name in `other`.
    void AssignValues(const Params& other);

  private:
    std::vector<std::unique_ptr<Param>> items_;
};

}  // namespace platform::data
