// Date functions; dates are REAL values in the date range (OracleDate.h).
#include "hostdb/functions/FunctionGroups.h"

#include "hostdb/functions/FormatMasks.h"

#include <array>

namespace hostdb::functions {

namespace {

bool anyNull(const Args& a) {
    for (int i = 0; i < a.size(); ++i) {
        if (a.isNull(i)) return true;
    }
    return false;
}

QDateTime now(Session& s) {
    const QDateTime t = s.state().clock ? s.state().clock() : QDateTime::currentDateTime();
    // DATE keeps whole seconds.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

void sysdate(Args& a) {
    a.resultDate(now(a.session()));
}

void addMonthsFunction(Args& a) {
    // Either argument being NULL makes the result NULL, and this has to be settled before the
    // values are dereferenced below.
    if (anyNull(a)) return a.resultNull();
    const qlonglong n = *a.integer(1);
    a.resultDate(addMonths(*a.date(0), static_cast<int>(n)));
}

void lastDay(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const QDateTime d = *a.date(0);
    // The time of day is kept: 10/02/2024 08:30 gives 29/02/2024 08:30.
    a.resultDate(
        QDateTime(QDate(d.date().year(), d.date().month(), d.date().daysInMonth()), d.time()));
}

void monthsBetweenFunction(Args& a) {
    if (anyNull(a)) return a.resultNull();
    // The part below a month is a division by 31, so it is rounded to 12 places: 14 days give
    // 0.451612903226.
    a.resultNumber(roundDecimal(monthsBetween(*a.date(0), *a.date(1)), 12));
}

// Day names the host accepts in NEXT_DAY: Portuguese, with or without "-FEIRA", and English.
int weekdayFromName(const QString& name) {
    // The row number is the weekday, 0 = Sunday, and must agree with the numbering nextDay uses
    // for the date.
    static const std::array<std::array<const char*, 3>, 7> names = {{
        {"DOMINGO", "DOM", "SUN"},
        {"SEGUNDA", "SEG", "MON"},
        {"TERÇA", "TER", "TUE"},
        {"QUARTA", "QUA", "WED"},
        {"QUINTA", "QUI", "THU"},
        {"SEXTA", "SEX", "FRI"},
        {"SÁBADO", "SÁB", "SAT"},
    }};
    const QString n = name.trimmed().toUpper();
    for (int day = 0; day < 7; ++day) {
        for (const char* candidate : names[static_cast<size_t>(day)]) {
            // A prefix is enough, so "SEGUNDA-FEIRA" fits "SEGUNDA" and "MONDAY" fits "MON". The
            // accented names are UTF-8 and need fromUtf8 to compare equal.
            if (n.startsWith(QString::fromUtf8(candidate))) return day;
        }
    }
    static const std::array<const char*, 7> english = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                       "THURSDAY", "FRIDAY", "SATURDAY"};
    for (int day = 0; day < 7; ++day) {
        if (n == QString::fromLatin1(english[static_cast<size_t>(day)])) return day;
    }
    throw OracleError(1846, QStringLiteral("not a valid day of the week"));
}

void nextDay(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const QDateTime d = *a.date(0);
    const int wanted = weekdayFromName(*a.text(1));  // 0 = Sunday
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0.
    const int current = d.date().dayOfWeek() % 7;
    // Adding 7 keeps the difference from going negative: from Wednesday (3) to Monday (1) it is (1
    // - 3 + 7) % 7 = 5 days.
    int delta = (wanted - current + 7) % 7;
    // A date already on the wanted weekday moves a full week, so the result is later than the
    // input.
    if (delta == 0) delta = 7;
    a.resultDate(d.addDays(delta));
}

void extract(Args& a) {
    if (a.isNull(1)) return a.resultNull();
    // A field name without text becomes an empty string, fits no unit and ends in the error below.
    const QString field = a.text(0).value_or(QString()).trimmed().toUpper();
    const QDateTime d = *a.date(1);
    if (field == u"YEAR") return a.resultInteger(d.date().year());
    if (field == u"MONTH") return a.resultInteger(d.date().month());
    if (field == u"DAY") return a.resultInteger(d.date().day());
    if (field == u"HOUR") return a.resultInteger(d.time().hour());
    if (field == u"MINUTE") return a.resultInteger(d.time().minute());
    if (field == u"SECOND") return a.resultInteger(d.time().second());
    throw OracleError(907, QStringLiteral("missing right parenthesis"));
}

}  // namespace

void installDateFunctions(sqlite3* db, Session& s) {
    // SYSDATE has no arguments and reads the clock, so its value can differ between calls that
    // look the same.
    define<sysdate>(db, s, "SYSDATE", 0, 0, Purity::Volatile);
    define<addMonthsFunction>(db, s, "ADD_MONTHS", 2, 2);
    define<lastDay>(db, s, "LAST_DAY", 1, 1);
    define<monthsBetweenFunction>(db, s, "MONTHS_BETWEEN", 2, 2);
    define<nextDay>(db, s, "NEXT_DAY", 2, 2);
    define<extract>(db, s, "ORA_EXTRACT", 2, 2);
}

}  // namespace hostdb::functions
