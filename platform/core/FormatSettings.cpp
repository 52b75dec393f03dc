/*
 * Builds the two sets of number and date settings, one with a decimal comma and one with a decimal
 * point. Each is filled on the first call of its function, kept in a function-local static and
 * handed out by const reference, so callers share one unchanging object. The second set starts as
 * a copy of the first and replaces what differs.
 */
#include "platform/core/FormatSettings.h"

namespace platform::core {

// The static is initialised once, even when threads make the first call together, and the
// reference stays valid until the program's statics are destroyed.
const FormatSettings& DefaultFormatSettings() {
    static const FormatSettings settings = [] {
        FormatSettings s;
        s.DecimalSeparator = QLatin1Char(',');
        s.ThousandSeparator = QLatin1Char('.');
        s.DateSeparator = QLatin1Char('/');
        s.TimeSeparator = QLatin1Char(':');
        s.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        // "de" is quoted because a bare d would be read as the day number. The result reads like
        // "segunda-feira, 5 de janeiro de" and the year.
        s.LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
        // Minutes are written nn, which means minutes wherever it stands; mm does so just after
        // the hour.
        s.ShortTimeFormat = QStringLiteral("hh:nn");
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        s.TimeAMString = QStringLiteral("AM");
        s.TimePMString = QStringLiteral("PM");
        s.CurrencyString = QStringLiteral("R$");
        s.CurrencyDecimals = 2;
        // The order matters in all four lists: names are found by position, months from January
        // and days from Sunday.
        s.ShortMonthNames = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                             QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"),
                             QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("set"),
                             QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
        s.LongMonthNames = {
            QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
            QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
            QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
            QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
        s.ShortDayNames = {QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"),
                           QStringLiteral("qua"), QStringLiteral("qui"), QStringLiteral("sex"),
                           QStringLiteral("sáb")};
        s.LongDayNames = {QStringLiteral("domingo"),      QStringLiteral("segunda-feira"),
                          QStringLiteral("terça-feira"),  QStringLiteral("quarta-feira"),
                          QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"),
                          QStringLiteral("sábado")};
        return s;
    }();
    return settings;
}

const FormatSettings& PointDecimalFormatSettings() {
    static const FormatSettings settings = [] {
        // The copy keeps the date and time separators, the AM and PM texts, CurrencyDecimals and
        // the two-digit year window. A change to those in the default set therefore changes this
        // one too.
        FormatSettings s = DefaultFormatSettings();
        // Both separators are set as a pair: replacing just one would leave the same character for
        // decimals and thousands.
        s.DecimalSeparator = QLatin1Char('.');
        s.ThousandSeparator = QLatin1Char(',');
        s.ShortDateFormat = QStringLiteral("m/d/yyyy");
        s.LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
        // AMPM switches the hour before it to the 12-hour clock and shows TimeAMString or
        // TimePMString, which come from the copied defaults.
        s.ShortTimeFormat = QStringLiteral("h:nn AMPM");
        s.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
        s.CurrencyString = QStringLiteral("$");
        s.ShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                             QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                             QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                             QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
        s.LongMonthNames = {
            QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
            QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
            QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
            QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
        s.ShortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                           QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                           QStringLiteral("Sat")};
        s.LongDayNames = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                          QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                          QStringLiteral("Thursday"), QStringLiteral("Friday"),
                          QStringLiteral("Saturday")};
        return s;
    }();
    return settings;
}

}  // namespace platform::core
