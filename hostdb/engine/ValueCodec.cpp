/*
 * Carries values between QVariant and SQLite in both directions. bindValue() chooses the storage
 * form from the variant's type, and readValue() goes by the stored type together with the column's
 * declared type. Dates are stored as a REAL, a day count shifted by kDateOffset, so the declared
 * type helps tell them from ordinary numbers. Empty text becomes NULL on the way in and a null
 * variant on the way out.
 */
#include "hostdb/engine/ValueCodec.h"

#include "hostdb/core/OracleDate.h"
#include "hostdb/translate/DeclaredType.h"

#include <QDateTime>
#include <QHash>

#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace hostdb {

namespace {

// Turning a stored date into a local QDateTime asks the C library for the zone offset, which
// costs microseconds per value and dominates reading large results. The offset is looked up
// once per day instead; days on which it changes (summer time) take the exact slow path.
constexpr int kOffsetChangesDuringDay = 1 << 30;

// Gives the zone offset in seconds for a day counted from 1899-12-30, or kOffsetChangesDuringDay
// when no single offset fits the day. The caches are per thread and therefore need no lock.
int localOffsetOfDay(qint64 day) {
    // Values of one result are mostly of a few days: the last day answers first.
    thread_local qint64 lastDay = std::numeric_limits<qint64>::min();
    thread_local int lastOffset = 0;
    if (day == lastDay) return lastOffset;
    thread_local QHash<qint64, int> offsets;
    if (auto it = offsets.constFind(day); it != offsets.cend()) {
        lastDay = day;
        lastOffset = it.value();
        return lastOffset;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    // Different offsets at the first and last second mean the clocks change in between, and then
    // only a lookup for the exact time will do.
    const int atStart = QDateTime(date, QTime(0, 0)).offsetFromUtc();
    const int atEnd = QDateTime(date, QTime(23, 59, 59)).offsetFromUtc();
    const int offset = atStart == atEnd ? atStart : kOffsetChangesDuringDay;
    // Bounds the memory of a long-lived thread; dropped days are simply looked up again.
    if (offsets.size() > 100000) offsets.clear();
    offsets.insert(day, offset);
    lastDay = day;
    lastOffset = offset;
    return offset;
}

// The same instant decodeDate() gives, built without a zone lookup when the day allows it.
QVariant dateValue(double stored) {
    if (!looksLikeDate(stored)) return QVariant();
    const double days = stored - kDateOffset;
    // Rounding down rather than towards zero keeps the time of day positive before 1899-12-30:
    // -1.25 gives day -2 and 0.75 of a day, which is 18:00.
    double whole = std::floor(days);
    qint64 seconds = std::llround((days - whole) * 86400.0);
    // Rounding can reach a full day. A fraction of 0.999999 is 86399.91 seconds, rounds to 86400
    // and has to become midnight of the next day.
    if (seconds >= 86400) {
        whole += 1.0;
        seconds -= 86400;
    }
    const qint64 day = static_cast<qint64>(whole);
    const int offset = localOffsetOfDay(day);
    if (offset == kOffsetChangesDuringDay) {
        return QDateTime(QDate(1899, 12, 30).addDays(day),
                         QTime(0, 0).addSecs(static_cast<int>(seconds)));
    }
    // Day 25569 is 1970-01-01; the wall-clock time less the zone's offset is the instant.
    constexpr qint64 kUnixEpochDay = 25569;
    // With day 25570, 3600 seconds and an offset of 7200, the wall clock is 90000000 ms. Taking
    // off 7200000 leaves 82800000, which is 23:00 UTC on 1970-01-01 and reads as 01:00 on
    // 1970-01-02 at that offset.
    const qint64 wallClockMSecs = ((day - kUnixEpochDay) * 86400 + seconds) * 1000;
    return QDateTime::fromMSecsSinceEpoch(wallClockMSecs - qint64(offset) * 1000, Qt::OffsetFromUTC,
                                          offset);
}

// A bound date outside the DATE range is refused before the statement runs.
double boundDate(double stored) {
    requireDateRange(stored);
    return stored;
}

}  // namespace

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
        case QMetaType::Bool:
            return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return sqlite3_bind_int64(stmt, index, value.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(value.toULongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(stmt, index, value.toDouble());
        case QMetaType::QDate:
            return sqlite3_bind_double(stmt, index, boundDate(encodeDate(value.toDate())));
        case QMetaType::QDateTime:
            return sqlite3_bind_double(stmt, index, boundDate(encodeDate(value.toDateTime())));
        case QMetaType::QTime:
            // A time without a date is placed on 1899-12-30, the day stored dates count from, and
            // skips the range check made for the other two date types.
            return sqlite3_bind_double(stmt, index,
                                       encodeDate(QDateTime(QDate(1899, 12, 30), value.toTime())));
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            if (bytes.isEmpty()) return sqlite3_bind_null(stmt, index);
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because `bytes` is gone when
            // this function returns.
            return sqlite3_bind_blob64(stmt, index, bytes.constData(),
                                       static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
        }
        // Types without a case above are bound as their text form. The length is in bytes, two for
        // each UTF-16 unit.
        default: {
            const QString text = value.toString();
            if (text.isEmpty()) return sqlite3_bind_null(stmt, index);
            return sqlite3_bind_text16(stmt, index, text.utf16(), static_cast<int>(text.size() * 2),
                                       SQLITE_TRANSIENT);
        }
    }
}

NumberScale numberScaleFromDeclared(const char* declaredType) {
    if (columnTypeFromDeclared(declaredType) != ColumnType::Number) return NumberScale::Unknown;
    const DeclaredType type = DeclaredType::parse(QString::fromUtf8(declaredType));
    // Tested before precision, since names such as INTEGER say by themselves that the numbers are
    // whole.
    if (type.name.contains(QLatin1String("INT"))) return NumberScale::Whole;
    if (type.name == QLatin1String("FLOAT") || type.name == QLatin1String("REAL") ||
        type.name.startsWith(QLatin1String("DOUBLE")) ||
        type.name.startsWith(QLatin1String("BINARY")))
        return NumberScale::Decimal;
    if (type.precision < 0) return NumberScale::Unknown;  // NUMBER without precision
    // A negative scale rounds to tens or hundreds, so such a column holds whole numbers as well.
    return type.scale <= 0 ? NumberScale::Whole : NumberScale::Decimal;
}

// Matches on parts of the name in upper case, so length and precision do not matter: VARCHAR2(60)
// is Text through "CHAR", and NCLOB through "CLOB". The tests run in order and the first match
// wins. A null or empty name gives Unknown.
ColumnType columnTypeFromDeclared(const char* declaredType) {
    if (!declaredType || !*declaredType) return ColumnType::Unknown;
    const QByteArray type = QByteArray(declaredType).toUpper();
    if (type.startsWith("DATE") || type.startsWith("TIMESTAMP")) return ColumnType::Date;
    if (type.contains("CHAR") || type.contains("TEXT") || type.contains("CLOB")) {
        return ColumnType::Text;
    }
    if (type.contains("BLOB") || type.startsWith("RAW") || type.startsWith("LONG RAW")) {
        return ColumnType::Blob;
    }
    if (type.startsWith("NUMBER") || type.contains("INT") || type.startsWith("NUMERIC") ||
        type.startsWith("DECIMAL") || type.startsWith("FLOAT") || type.startsWith("REAL") ||
        type.startsWith("DOUBLE")) {
        return ColumnType::Number;
    }
    return ColumnType::Unknown;
}

QVariant readValue(sqlite3_stmt* stmt, int col, ColumnType declared) {
    // One call per column takes the connection's lock; the value's own accessors take none.
    // Reading the (unprotected) value is safe because a connection is used by one thread at
    // a time.
    sqlite3_value* value = sqlite3_column_value(stmt, col);
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: {
            const qlonglong number = sqlite3_value_int64(value);
            // Whole numbers are taken as dates only in a declared date column; otherwise counts
            // and keys that fall in the date range would turn into dates.
            if (declared == ColumnType::Date && looksLikeDate(static_cast<double>(number))) {
                return dateValue(static_cast<double>(number));
            }
            return number;
        }
        case SQLITE_FLOAT: {
            const double number = sqlite3_value_double(value);
            // Looser than the integer case: an undeclared column, such as an expression, also
            // gives a date when the REAL is in range.
            if (declared != ColumnType::Number && looksLikeDate(number)) return dateValue(number);
            return number;
        }
        case SQLITE_TEXT: {
            const void* text = sqlite3_value_text16(value);
            // The byte count is asked for after the text, because fetching the text may convert it
            // to UTF-16 and change its size.
            const int bytes = sqlite3_value_bytes16(value);
            if (!text || bytes == 0) return QVariant();
            return QString(static_cast<const QChar*>(text), bytes / 2);
        }
        case SQLITE_BLOB: {
            const void* data = sqlite3_value_blob(value);
            const int bytes = sqlite3_value_bytes(value);
            // Copies the bytes, as SQLite's pointer does not outlive the current row.
            return QByteArray(static_cast<const char*>(data), bytes);
        }
        default:
            return QVariant();
    }
}

// Covers the types readValue() produces; a null value has no type to offer and gives Unknown.
ColumnType columnTypeOfValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            return ColumnType::Number;
        case QMetaType::QDateTime:
            return ColumnType::Date;
        case QMetaType::QString:
            return ColumnType::Text;
        case QMetaType::QByteArray:
            return ColumnType::Blob;
        default:
            return ColumnType::Unknown;
    }
}

}  // namespace hostdb
