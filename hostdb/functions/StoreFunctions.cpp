// Values stored into columns, converted to the column's declared type and held to its size:
//   ORA_STORE_NUMBER(x, p, s)                 NUMBER(p, s): rounded to s places, ORA-01438 past
//                                             p - s integer digits (p NULL: NUMBER)
//   ORA_STORE_TEXT(x, n, inChars, column)     VARCHAR2(n [CHAR]): ORA-12899 when longer
//   ORA_STORE_CHAR(x, n, inChars, column)     CHAR(n [CHAR]): padded with blanks to n
//   ORA_STORE_DATE(x)                         DATE
// `column` is the column's name as errors quote it: "SCHEMA"."TABLE"."COLUMN".
#include "hostdb/functions/FunctionGroups.h"

namespace hostdb::functions {

namespace {

void storeNumber(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (a.isDate(0))
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
    Decimal value = *a.decimal(0);
    if (!a.isNull(1)) {
        const qlonglong precision = *a.integer(1);
        const qlonglong scale = a.isNull(2) ? 0 : *a.integer(2);
        value = value.rounded(static_cast<int>(scale));
        if (value.integerDigits() > precision - scale)
            throw OracleError(1438, QStringLiteral("value larger than specified precision "
                                                   "allowed for this column"));
    }
    a.resultDecimal(value);
}

qsizetype lengthOf(const QString& text, bool inChars) {
    return inChars ? text.size() : text.toUtf8().size();
}

// Oracle's largest CHAR: a size above it can never be declared, so none is padded to.
constexpr qlonglong kCharMaximum = 2000;

template <bool Padded>
void storeText(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (sqlite3_value_type(a.raw(0)) == SQLITE_BLOB) return a.resultCopy(0);
    QString text = *a.text(0);
    if (a.isNull(1)) return a.resultText(text);
    const qlonglong maximum = *a.integer(1);
    const bool inChars = a.integer(2).value_or(0) != 0;
    if (Padded) {
        if (maximum > kCharMaximum) {
            throw OracleError(910, QStringLiteral("specified length too long for its datatype"));
        }
        const qsizetype length = lengthOf(text, inChars);
        if (length < maximum) text += QString(static_cast<qsizetype>(maximum - length), u' ');
    }
    const qsizetype actual = lengthOf(text, inChars);
    if (actual > maximum) {
        throw OracleError(12899, QStringLiteral("value too large for column %1 (actual: %2, "
                                                "maximum: %3)")
                                     .arg(a.text(3).value_or(QString()))
                                     .arg(actual)
                                     .arg(maximum));
    }
    a.resultText(text);
}

void storeDate(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (a.isDate(0)) return a.resultCopy(0);
    a.resultDate(*a.date(0));
}

}  // namespace

void installStoreFunctions(sqlite3* db, Session& s) {
    // Deterministic for a statement: they read the session's formats, which a statement does not
    // change.
    define<storeNumber>(db, s, "ORA_STORE_NUMBER", 3, 3);
    define<storeText<false>>(db, s, "ORA_STORE_TEXT", 4, 4);
    define<storeText<true>>(db, s, "ORA_STORE_CHAR", 4, 4);
    define<storeDate>(db, s, "ORA_STORE_DATE", 1, 1);
}

}  // namespace hostdb::functions
