// TO_CHAR, TO_DATE, TO_NUMBER and ORA_CAST.
#include "hostdb/functions/FunctionGroups.h"

#include "hostdb/functions/FormatMasks.h"

#include <QRegularExpression>

namespace hostdb::functions {

namespace {

QDate today(Session& s) {
    return s.state().clock ? s.state().clock().date() : QDate::currentDate();
}

void toChar(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const bool hasMask = a.size() > 1;
    if (hasMask && a.isNull(1)) return a.resultNull();
    if (a.isDate(0)) {
        const QDateTime d = *a.date(0);
        return a.resultText(hasMask ? formatDateMask(d, *a.text(1)) : dateToText(d, &a.session()));
    }
    if (!hasMask) return a.resultText(*a.text(0));
    // A text with a number mask is read as a number first, as Oracle does.
    a.resultText(formatNumberMask(*a.number(0), *a.text(1)));
}

void toDate(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (a.isDate(0)) return a.resultCopy(0);
    if (a.size() < 2) return a.resultDate(*a.date(0));
    if (a.isNull(1)) return a.resultNull();
    a.resultDate(parseDateMask(*a.text(0), *a.text(1), today(a.session())));
}

void toNumber(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (a.isNumeric(0)) return a.resultCopy(0);
    if (a.size() < 2) return a.resultNumber(*a.number(0));
    if (a.isNull(1)) return a.resultNull();
    a.resultNumber(parseNumberMask(*a.text(0), *a.text(1)));
}

// ORA_CAST(x, 'NUMBER'|'INTEGER'|'VARCHAR2'|'CHAR'|'DATE'|'DECIMAL(7,2)'...).
void cast(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const QString type = a.text(1).value_or(QString()).trimmed().toUpper();
    static const QRegularExpression shape(
        QStringLiteral("^([A-Z_0-9 ]+?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?\\))?$"));
    const auto m = shape.match(type);
    if (!m.hasMatch()) throw OracleError(902, QStringLiteral("invalid datatype"));
    const QString base = m.captured(1);
    const bool hasScale = !m.captured(3).isEmpty();
    if (base == u"NUMBER" || base == u"DECIMAL" || base == u"NUMERIC" || base == u"FLOAT" ||
        base == u"REAL" || base == u"DOUBLE PRECISION") {
        const double v = *a.number(0);
        return a.resultNumber(hasScale ? roundDecimal(v, m.captured(3).toInt()) : v);
    }
    if (base == u"INTEGER" || base == u"INT" || base == u"SMALLINT") {
        return a.resultNumber(roundDecimal(*a.number(0), 0));
    }
    if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"CHAR" || base == u"NVARCHAR2" ||
        base == u"NCHAR" || base == u"CLOB") {
        QString t = *a.text(0);
        if (!m.captured(2).isEmpty()) {
            const int size = m.captured(2).toInt();
            if (t.size() > size) {
                throw OracleError(25137, QStringLiteral("Data value out of range"));
            }
            if (base == u"CHAR" || base == u"NCHAR") t = t.leftJustified(size);
        }
        return a.resultText(t);
    }
    if (base == u"DATE" || base == u"TIMESTAMP") return a.resultDate(*a.date(0));
    throw OracleError(902, QStringLiteral("invalid datatype"));
}

// ORA_TO_COLUMN(value, schema, table, column): a value stored into a column, converted as Oracle
// converts implicitly: a text bound into a NUMBER column is read as a number ("1234,5" under the
// session's Brazilian settings), into a DATE column as a date by the session's date format. Other
// values, and columns of other types, pass unchanged. schema is NULL for an unqualified table.
void toColumn(Args& a) {
    if (a.isNull(0) || sqlite3_value_type(a.raw(0)) != SQLITE_TEXT) return a.resultCopy(0);
    const QByteArray schema = a.text(1).value_or(QString()).toUtf8();
    const QByteArray table = a.text(2).value_or(QString()).toUtf8();
    const QByteArray column = a.text(3).value_or(QString()).toUtf8();
    const char* declaredType = nullptr;
    if (sqlite3_table_column_metadata(a.db(), schema.isEmpty() ? nullptr : schema.constData(),
                                      table.constData(), column.constData(), &declaredType, nullptr,
                                      nullptr, nullptr, nullptr) != SQLITE_OK ||
        !declaredType) {
        return a.resultCopy(0);
    }
    const QString type = QString::fromUtf8(declaredType).trimmed().toUpper();
    static const QRegularExpression dateType(QStringLiteral("^(DATE|TIMESTAMP)\\b"));
    static const QRegularExpression numberType(
        QStringLiteral("^(NUMBER|NUMERIC|DECIMAL|INTEGER|INT|SMALLINT|FLOAT|REAL|DOUBLE)\\b"));
    if (dateType.match(type).hasMatch()) return a.resultDate(*a.date(0));
    if (numberType.match(type).hasMatch()) return a.resultNumber(*a.number(0));
    a.resultCopy(0);
}

}  // namespace

void installConversionFunctions(sqlite3* db, Session& s) {
    define<toChar>(db, s, "TO_CHAR", 1, 2);
    define<toDate>(db, s, "TO_DATE", 1, 2, Purity::Volatile);
    define<toNumber>(db, s, "TO_NUMBER", 1, 2);
    define<toColumn>(db, s, "ORA_TO_COLUMN", 4, 4, Purity::Volatile);
    define<cast>(db, s, "ORA_CAST", 2, 2);
}

}  // namespace hostdb::functions
