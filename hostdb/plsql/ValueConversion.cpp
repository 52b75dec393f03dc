#include "hostdb/plsql/ValueConversion.h"

#include "hostdb/core/OracleDate.h"
#include "hostdb/plsql/PlsqlErrors.h"

#include <QDateTime>

#include <cmath>

namespace hostdb::plsql {

namespace {

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QVariant wholeOrDouble(double d) {
    if (!std::isfinite(d)) throw valueError(QStringLiteral("number precision too large"));
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) return QVariant(static_cast<qlonglong>(d));
    return QVariant(d);
}

}  // namespace

QVariant toNumber(const QVariant& value) {
    if (isNull(value)) return {};
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Long:
            return QVariant(value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return wholeOrDouble(value.toDouble());
        case QMetaType::Bool:
            break;
        case QMetaType::QString: {
            QString text = value.toString().trimmed();
            if (!text.contains(u'.') && text.count(u',') == 1) text.replace(u',', u'.');
            bool ok = false;
            const qlonglong whole = text.toLongLong(&ok);
            if (ok) return QVariant(whole);
            const double d = text.toDouble(&ok);
            if (ok) return wholeOrDouble(d);
            throw valueError(QStringLiteral("character to number conversion error"));
        }
        default:
            break;
    }
    throw valueError(QStringLiteral("character to number conversion error"));
}

QVariant roundNumber(const QVariant& number, int scale) {
    if (isNull(number)) return number;
    if (number.typeId() == QMetaType::LongLong && scale >= 0) return number;
    const double factor = std::pow(10.0, scale);
    const double d = number.toDouble() * factor;
    const double rounded = (d < 0 ? -std::floor(-d + 0.5) : std::floor(d + 0.5)) / factor;
    return wholeOrDouble(rounded);
}

QVariant toText(const QVariant& value) {
    if (isNull(value)) return {};
    switch (value.typeId()) {
        case QMetaType::QString:
            return value;
        case QMetaType::LongLong:
        case QMetaType::Int:
            return QVariant(QString::number(value.toLongLong()));
        case QMetaType::Double:
            return QVariant(QString::number(value.toDouble(), 'g', 15));
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            return QVariant(dt.time() == QTime(0, 0)
                                ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        }
        case QMetaType::QDate:
            return QVariant(value.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        case QMetaType::QByteArray:
            return QVariant(QString::fromUtf8(value.toByteArray()));
        default:
            break;
    }
    throw valueError(QStringLiteral("character string conversion error"));
}

QVariant toDate(const QVariant& value) {
    if (isNull(value)) return {};
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value;
        case QMetaType::QDate:
            return QVariant(value.toDate().startOfDay());
        case QMetaType::Double:
            if (auto decoded = decodeDate(value.toDouble())) return QVariant(*decoded);
            break;
        case QMetaType::QString: {
            const QString text = value.toString().trimmed();
            for (const char* format :
                 {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss",
                  "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
                const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
                if (dt.isValid()) return QVariant(dt);
            }
            throw OracleError(ora::LiteralDoesNotMatchFormat,
                              QStringLiteral("literal does not match format string"));
        }
        default:
            break;
    }
    throw valueError(QStringLiteral("value is not a date"));
}

std::optional<bool> toBoolean(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong() != 0;
    throw valueError(QStringLiteral("value is not a BOOLEAN"));
}

QVariant coerce(const QVariant& value, const VarType& type) {
    switch (type.base) {
        case VarType::Base::Any:
            return isNull(value) ? QVariant() : value;
        case VarType::Base::Number: {
            QVariant n = toNumber(value);
            if (isNull(n)) return n;
            if (type.scale >= 0) n = roundNumber(n, type.scale);
            if (type.precision > 0) {
                const double limit = std::pow(10.0, type.precision - std::max(type.scale, 0));
                if (std::fabs(n.toDouble()) >= limit)
                    throw valueError(QStringLiteral("number precision too large"));
            }
            return n;
        }
        case VarType::Base::Integer:
            return roundNumber(toNumber(value), 0);
        case VarType::Base::Text: {
            QVariant t = toText(value);
            if (type.length > 0 && t.toString().size() > type.length)
                throw valueError(QStringLiteral("character string buffer too small"));
            return t;
        }
        case VarType::Base::Date:
            return toDate(value);
        case VarType::Base::Boolean: {
            const auto b = toBoolean(value);
            return b ? QVariant(*b) : QVariant();
        }
        case VarType::Base::Record:
            break;
    }
    throw valueError(QStringLiteral("a record cannot take a single value"));
}

}  // namespace hostdb::plsql
