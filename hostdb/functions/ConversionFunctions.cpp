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
        return a.resultText(hasMask ? formatDateMask(d, *a.text(1)) : dateToText(d, a.formats()));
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
    if (a.size() < 2) return a.resultDecimal(*a.decimal(0));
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
        const Decimal v = *a.decimal(0);
        return a.resultDecimal(hasScale ? v.rounded(m.captured(3).toInt()) : v);
    }
    if (base == u"INTEGER" || base == u"INT" || base == u"SMALLINT") {
        return a.resultDecimal(a.decimal(0)->rounded(0));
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

// ORA_IMPLICIT_NUMBER(x): a text compared with a number, read as one by the session's number
// format (ORA-01722 when it is none); numbers pass unchanged.
void implicitNumber(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (a.isDate(0))
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
    if (a.isNumeric(0)) return a.resultCopy(0);
    a.resultDecimal(*a.decimal(0));
}

// ORA_IMPLICIT_DATE(x): a text compared with a date, read by the session's date format.
void implicitDate(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (a.isDate(0)) return a.resultCopy(0);
    a.resultDate(*a.date(0));
}

}  // namespace

void installConversionFunctions(sqlite3* db, Session& s) {
    define<toChar>(db, s, "TO_CHAR", 1, 2);
    define<toDate>(db, s, "TO_DATE", 1, 2, Purity::Volatile);
    define<toNumber>(db, s, "TO_NUMBER", 1, 2);
    // They read the session's formats, which do not change while a statement runs: SQLite may
    // take such a call on constant arguments once per statement (and keep a look-up indexed).
    define<implicitNumber>(db, s, "ORA_IMPLICIT_NUMBER", 1, 1);
    define<implicitDate>(db, s, "ORA_IMPLICIT_DATE", 1, 1);
    define<cast>(db, s, "ORA_CAST", 2, 2);
}

}  // namespace hostdb::functions
