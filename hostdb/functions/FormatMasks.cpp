/*
 * Writes and reads dates and numbers by Oracle-style masks, and does the calendar arithmetic for
 * truncating, rounding and counting months. A date mask is cut into tokens: formatting turns them
 * into text, while parsing uses them to consume the input through a DateReader and joins the
 * collected fields into a date after the last token. A number mask becomes a NumberMask, which
 * both directions share. Rounding a date starts from its truncated value. Masks and inputs that
 * cannot be read end in a thrown OracleError.
 */
#include "hostdb/functions/FormatMasks.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/functions/FunctionArgs.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace hostdb::functions {

namespace {

// Stored in upper case because shapeName can lower letters but does not raise them. "MARÇO" is
// UTF-8, so the names are read with fromUtf8.
const std::array<const char*, 12> kMonths = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                             "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                             "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
const std::array<const char*, 12> kMonthsShort = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                  "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Used for reading alone, as the second choice after the Portuguese abbreviations; output is
// Portuguese.
const std::array<const char*, 12> kMonthsEnglish = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Index 0 = Sunday.
const std::array<const char*, 7> kDays = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA",
                                          "QUARTA-FEIRA", "QUINTA-FEIRA",  "SEXTA-FEIRA",
                                          "SÁBADO"};
const std::array<const char*, 7> kDaysShort = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
// The lengths of "FEVEREIRO" and "SEGUNDA-FEIRA", to which MONTH and DAY are padded. They count
// characters, not UTF-8 bytes.
constexpr int kLongestMonth = 9;
constexpr int kLongestDay = 13;

OracleError badFormat() {
    return OracleError(ora::DateFormatNotRecognized, QStringLiteral("date format not recognized"));
}

// Elements of date masks, longest first so that "HH24" wins over "HH".
const QStringList& dateElements() {
    // The tokenizer takes the first entry that fits, so a new element must stand before any
    // shorter one it begins with: "DDD" before "DD" before "D". It also needs a branch in
    // formatDateMask, which writes nothing for an element it has no branch for, and in
    // parseDateMask, which throws for one.
    static const QStringList elements = {
        QStringLiteral("SSSSS"), QStringLiteral("MONTH"), QStringLiteral("YYYY"),
        QStringLiteral("RRRR"),  QStringLiteral("HH24"),  QStringLiteral("HH12"),
        QStringLiteral("A.M."),  QStringLiteral("P.M."),  QStringLiteral("YYY"),
        QStringLiteral("MON"),   QStringLiteral("DDD"),   QStringLiteral("DAY"),
        QStringLiteral("YY"),    QStringLiteral("RR"),    QStringLiteral("MM"),
        QStringLiteral("DD"),    QStringLiteral("DY"),    QStringLiteral("HH"),
        QStringLiteral("MI"),    QStringLiteral("SS"),    QStringLiteral("AM"),
        QStringLiteral("PM"),    QStringLiteral("FM"),    QStringLiteral("FX"),
        QStringLiteral("WW"),    QStringLiteral("IW"),    QStringLiteral("Y"),
        QStringLiteral("D"),     QStringLiteral("Q"),     QStringLiteral("W"),
        QStringLiteral("J")};
    return elements;
}

struct Token {
    enum Type { Element, Literal } type = Literal;
    QString text;     // element upper case, or the literal text
    QString written;  // element as written (its letter case shapes names)
};

bool isPunctuation(QChar c) {
    return c.isSpace() || QStringLiteral("-/,.;:_").contains(c);
}

// Goes through the mask from left to right and tries quoted text, then punctuation, then the
// elements. DD/MM "de" YYYY becomes DD, "/", MM, a blank, "de", a blank and YYYY. Letters outside
// quotes that start no element make the whole mask invalid.
QVector<Token> tokenizeDateMask(const QString& mask) {
    QVector<Token> tokens;
    int i = 0;
    while (i < mask.size()) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('"')) {
            const int end = mask.indexOf(QLatin1Char('"'), i + 1);
            // An opening quote without a partner makes the mask invalid.
            if (end < 0) throw badFormat();
            // Two quotes in a row give a literal with empty text, so code that looks at the first
            // character must test for that.
            tokens.append({Token::Literal, mask.mid(i + 1, end - i - 1), {}});
            i = end + 1;
            continue;
        }
        if (isPunctuation(c)) {
            tokens.append({Token::Literal, QString(c), {}});
            ++i;
            continue;
        }
        bool matched = false;
        for (const QString& e : dateElements()) {
            if (mask.mid(i, e.size()).compare(e, Qt::CaseInsensitive) == 0) {
                tokens.append({Token::Element, e, mask.mid(i, e.size())});
                i += static_cast<int>(e.size());
                matched = true;
                break;
            }
        }
        if (!matched) throw badFormat();
    }
    return tokens;
}

// A name in the letter case the element was written in: "MONTH", "Month" or "month".
QString shapeName(const QString& name, const QString& written) {
    // The first two letters decide: "Month" gives "Março", "month" gives "março", and "MONTH"
    // leaves the stored upper case. The rest of the written element is not looked at.
    if (written.size() >= 2 && written.at(0).isUpper() && written.at(1).isLower()) {
        return name.left(1) + name.mid(1).toLower();
    }
    if (!written.isEmpty() && written.at(0).isLower()) return name.toLower();
    return name;
}

// With fill the width is a minimum: 5 at width 2 gives "05", and a longer value is not cut.
// Without fill, as under FM, it is plain "5".
QString padNumber(qint64 value, int width, bool fill) {
    return fill ? QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'))
                : QString::number(value);
}

int dayOfWeekSundayFirst(const QDate& d) {
    return d.dayOfWeek() % 7;
}  // 0 = Sunday

}  // namespace

// Builds the text token by token. 5 March 2024 gives "05/03/2024" with DD/MM/YYYY and "5/3/2024"
// with FMDD/MM/YYYY. The mask is tokenized before anything is written, so a bad one throws without
// a partial result.
QString formatDateMask(const QDateTime& value, const QString& mask) {
    const QDate d = value.date();
    const QTime t = value.time();
    bool fill = true;
    QString out;
    for (const Token& tok : tokenizeDateMask(mask)) {
        if (tok.type == Token::Literal) {
            out += tok.text;
            continue;
        }
        const QString& e = tok.text;
        if (e == u"FM") {
            // FM is a switch and not a setting: in FMDD/FMMM the second one turns padding on
            // again, so 5 March gives "5/03".
            fill = !fill;
        } else if (e == u"FX") {
        } else if (e == u"YYYY" || e == u"RRRR") {
            out += padNumber(d.year(), 4, fill);
        } else if (e == u"YYY") {
            // The remainder loses leading zeros, which the padding restores: 2024 % 1000 is 24,
            // written as "024".
            out += padNumber(d.year() % 1000, 3, fill);
        } else if (e == u"YY" || e == u"RR") {
            out += padNumber(d.year() % 100, 2, fill);
        } else if (e == u"Y") {
            out += QString::number(d.year() % 10);
        } else if (e == u"MM") {
            out += padNumber(d.month(), 2, fill);
        } else if (e == u"MON") {
            out += shapeName(QString::fromUtf8(kMonthsShort[d.month() - 1]), tok.written);
        } else if (e == u"MONTH") {
            QString n = shapeName(QString::fromUtf8(kMonths[d.month() - 1]), tok.written);
            // Names are padded with blanks so that columns line up: "MAIO" gets five of them. FM
            // leaves them out.
            out += fill ? n.leftJustified(kLongestMonth) : n;
        } else if (e == u"DD") {
            out += padNumber(d.day(), 2, fill);
        } else if (e == u"DDD") {
            out += padNumber(d.dayOfYear(), 3, fill);
        } else if (e == u"D") {
            // Oracle-style numbering from 1 = Sunday to 7 = Saturday, hence the added one.
            out += QString::number(dayOfWeekSundayFirst(d) + 1);
        } else if (e == u"DY") {
            out += shapeName(QString::fromUtf8(kDaysShort[dayOfWeekSundayFirst(d)]), tok.written);
        } else if (e == u"DAY") {
            QString n = shapeName(QString::fromUtf8(kDays[dayOfWeekSundayFirst(d)]), tok.written);
            out += fill ? n.leftJustified(kLongestDay) : n;
        } else if (e == u"HH" || e == u"HH12") {
            // The remainder is 0 at midnight and at noon, and both are shown as 12; 13:00 gives
            // "01".
            const int h = t.hour() % 12;
            out += padNumber(h == 0 ? 12 : h, 2, fill);
        } else if (e == u"HH24") {
            out += padNumber(t.hour(), 2, fill);
        } else if (e == u"MI") {
            out += padNumber(t.minute(), 2, fill);
        } else if (e == u"SS") {
            out += padNumber(t.second(), 2, fill);
        } else if (e == u"SSSSS") {
            out += padNumber(t.msecsSinceStartOfDay() / 1000, 5, fill);
        } else if (e == u"AM" || e == u"PM") {
            // The hour picks the marker, whichever of the two the mask names; the mask's letter
            // case has no effect.
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (e == u"A.M." || e == u"P.M.") {
            out += t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
        } else if (e == u"Q") {
            // May gives (5 - 1) / 3 + 1 = 2.
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (e == u"WW") {
            // Weeks are counted from 1 January whatever its weekday: day 7 of the year is in week
            // 1, day 8 in week 2.
            out += padNumber((d.dayOfYear() - 1) / 7 + 1, 2, fill);
        } else if (e == u"IW") {
            // The ISO week can belong to the neighbouring year: 1 January 2021 gives 53.
            out += padNumber(d.weekNumber(), 2, fill);
        } else if (e == u"W") {
            // Weeks of the month start on days 1, 8, 15, 22 and 29, so the result runs from 1 to
            // 5.
            out += QString::number((d.day() - 1) / 7 + 1);
        } else if (e == u"J") {
            out += QString::number(d.toJulianDay());
        }
    }
    return out;
}

namespace {

// A cursor over the input text. The reading methods move it past what they consumed, so the order
// of calls is the order of the fields. It keeps a reference to the text, which must therefore
// outlive the reader.
class DateReader {
  public:
    explicit DateReader(const QString& text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    void skipPunctuation() {
        while (!atEnd() && isPunctuation(text_.at(pos_))) ++pos_;
    }
    // The digit limit lets fields stand side by side: "20240229" under YYYYMMDD is read as 2024, 2
    // and 29. Fewer digits are accepted, but no digit at all is an error.
    int number(int maxDigits) {
        int start = pos_;
        bool negative = false;
        if (!atEnd() && text_.at(pos_) == QLatin1Char('-')) {
            negative = true;
            ++pos_;
            start = pos_;
        }
        while (!atEnd() && pos_ - start < maxDigits && text_.at(pos_).isDigit()) ++pos_;
        if (pos_ == start) {
            throw OracleError(1858, QStringLiteral("a non-numeric character was found where a "
                                                   "numeric was expected"));
        }
        const int v = text_.mid(start, pos_ - start).toInt();
        return negative ? -v : v;
    }
    // Counts the characters consumed since a position() taken earlier. Take that position after
    // skipping punctuation, or separators would count as digits.
    int digitsRead(int before) const { return pos_ - before; }
    int position() const { return pos_; }
    // Matches one of `names` (any case); returns its index.
    int name(const std::array<const char*, 12>& names,
             const std::array<const char*, 12>* alternative = nullptr) {
        // The alternative list is tried when nothing in the first one fits. So MONTH tries "MARÇO"
        // before "MAR", which would leave "ÇO" behind in the input.
        for (int pass = 0; pass < 2; ++pass) {
            const auto* list = pass == 0 ? &names : alternative;
            if (!list) continue;
            int best = -1;
            int bestLength = 0;
            for (int i = 0; i < 12; ++i) {
                const QString n = QString::fromUtf8((*list)[static_cast<size_t>(i)]);
                // The longest fitting name wins, so the order of the names within a list does not
                // matter.
                if (n.size() > bestLength &&
                    text_.mid(pos_, n.size()).compare(n, Qt::CaseInsensitive) == 0) {
                    best = i;
                    bestLength = static_cast<int>(n.size());
                }
            }
            if (best >= 0) {
                pos_ += bestLength;
                return best;
            }
        }
        throw OracleError(1843, QStringLiteral("not a valid month"));
    }
    int weekday(const std::array<const char*, 7>& names) {
        // The first fitting name is taken, so this relies on no name in a list being the start of
        // another.
        for (int i = 0; i < 7; ++i) {
            const QString n = QString::fromUtf8(names[static_cast<size_t>(i)]);
            if (text_.mid(pos_, n.size()).compare(n, Qt::CaseInsensitive) == 0) {
                pos_ += static_cast<int>(n.size());
                return i;
            }
        }
        throw OracleError(1846, QStringLiteral("not a valid day of the week"));
    }
    bool literal(const QString& s) {
        // On a mismatch the cursor stays where it was, so the caller can try another text, as the
        // AM/PM branches do.
        if (text_.mid(pos_, s.size()).compare(s, Qt::CaseInsensitive) != 0) return false;
        pos_ += static_cast<int>(s.size());
        return true;
    }

  private:
    const QString& text_;
    int pos_ = 0;
};

// Without rr the current century is used. With rr the two-digit years split at 50: in 2024, 49
// gives 2049 and 50 gives 1950; in 2060, 49 gives 2149 and 50 gives 2050.
int fullYearFromTwoDigits(int yy, int currentYear, bool rr) {
    const int century = currentYear / 100 * 100;
    if (!rr) return century + yy;
    const int current2 = currentYear % 100;
    if (current2 < 50) return yy < 50 ? century + yy : century - 100 + yy;
    return yy < 50 ? century + 100 + yy : century + yy;
}

}  // namespace

// Reads the fields in mask order, then checks them and builds the date. It throws on text that
// does not fit, so a returned value has passed the checks on year, month and day below.
QDateTime parseDateMask(const QString& text, const QString& mask, const QDate& today) {
    const QVector<Token> tokens = tokenizeDateMask(mask);
    const QString input = text.trimmed();
    DateReader r(input);
    // What the mask or the input leaves out falls back to the current year and month, day 1 and
    // midnight.
    int year = today.year(), month = today.month(), day = 1;
    int hour = 0, minute = 0, second = 0;
    int dayOfYear = -1;
    std::optional<bool> pm;
    for (const Token& tok : tokens) {
        if (tok.type == Token::Literal) {
            // An empty quoted text ("") stands for nothing in the input.
            if (tok.text.isEmpty()) continue;
            if (isPunctuation(tok.text.at(0))) {
                // Punctuation in the mask fits any run of punctuation in the input, even an empty
                // one: "2024.02.29" can be read with YYYY-MM-DD.
                r.skipPunctuation();
            } else if (!r.literal(tok.text)) {
                throw OracleError(ora::LiteralDoesNotMatchFormat,
                                  QStringLiteral("literal does not match format string"));
            }
            continue;
        }
        r.skipPunctuation();
        // Input may stop before the mask does: "05/03/2024" under DD/MM/YYYY HH24:MI:SS gives
        // midnight. Quoted text in the mask has no such leave and must be present.
        if (r.atEnd()) break;
        const QString& e = tok.text;
        if (e == u"FM" || e == u"FX") continue;
        if (e == u"YYYY" || e == u"RRRR") {
            const int start = r.position();
            year = r.number(4);
            // One or two digits under RRRR go through the 50-year split, while under YYYY "24" is
            // the year 24.
            if (e == u"RRRR" && r.digitsRead(start) <= 2)
                year = fullYearFromTwoDigits(year, today.year(), true);
        } else if (e == u"YYY") {
            // Missing leading digits come from today: in 2024, "025" gives 2025.
            year = today.year() / 1000 * 1000 + r.number(3);
        } else if (e == u"YY" || e == u"RR") {
            const int start = r.position();
            // RR also takes a year written in full, so "1999" stays 1999; up to two digits are
            // completed to a full year. YY stops after two digits.
            const int v = r.number(e == u"RR" ? 4 : 2);
            year = r.digitsRead(start) > 2 ? v : fullYearFromTwoDigits(v, today.year(), e == u"RR");
        } else if (e == u"Y") {
            year = today.year() / 10 * 10 + r.number(1);
        } else if (e == u"MM") {
            month = r.number(2);
        } else if (e == u"MON" || e == u"MONTH") {
            // The lists count from 0, months from 1. MON takes Portuguese and then English
            // abbreviations; MONTH takes full and then short Portuguese names.
            month = (e == u"MON" ? r.name(kMonthsShort, &kMonthsEnglish)
                                 : r.name(kMonths, &kMonthsShort)) +
                    1;
        } else if (e == u"DD") {
            day = r.number(2);
        } else if (e == u"DDD") {
            dayOfYear = r.number(3);
        } else if (e == u"D") {
            // Weekday elements are consumed so that the cursor moves on. Their value is dropped
            // and is not compared with the resulting date.
            r.number(1);
        } else if (e == u"DY") {
            r.weekday(kDaysShort);
        } else if (e == u"DAY") {
            r.weekday(kDays);
        } else if (e == u"HH" || e == u"HH12") {
            // The hour stays as typed until the loop has ended, because the AM/PM marker may come
            // before or after it.
            hour = r.number(2);
            if (hour < 1 || hour > 12)
                throw OracleError(1849, QStringLiteral("hour must be between 1 and 12"));
        } else if (e == u"HH24") {
            hour = r.number(2);
            if (hour > 23 || hour < 0)
                throw OracleError(1850, QStringLiteral("hour must be between 0 and 23"));
        } else if (e == u"MI") {
            minute = r.number(2);
            if (minute > 59 || minute < 0)
                throw OracleError(1851, QStringLiteral("minutes must be between 0 and 59"));
        } else if (e == u"SS") {
            second = r.number(2);
            if (second > 59 || second < 0)
                throw OracleError(1852, QStringLiteral("seconds must be between 0 and 59"));
        } else if (e == u"SSSSS") {
            const int s = r.number(5);
            if (s < 0 || s > 86399)
                throw OracleError(1853,
                                  QStringLiteral("seconds in day must be between 0 and 86399"));
            // 45296 seconds give 45296 / 3600 = 12 hours, 754 % 60 = 34 minutes and 56 seconds.
            hour = s / 3600;
            minute = s / 60 % 60;
            second = s % 60;
        } else if (e == u"AM" || e == u"PM") {
            // Either marker is accepted whichever one the mask names, but the dots must agree:
            // this branch does not take "P.M.".
            if (r.literal(QStringLiteral("AM")))
                pm = false;
            else if (r.literal(QStringLiteral("PM")))
                pm = true;
            else
                throw OracleError(1855, QStringLiteral("AM/A.M. or PM/P.M. required"));
        } else if (e == u"A.M." || e == u"P.M.") {
            if (r.literal(QStringLiteral("A.M.")))
                pm = false;
            else if (r.literal(QStringLiteral("P.M.")))
                pm = true;
            else
                throw OracleError(1855, QStringLiteral("AM/A.M. or PM/P.M. required"));
        } else if (e == u"J") {
            // A Julian day number sets all three date fields at once: 2460370 is 29 February 2024.
            // Elements later in the mask can still overwrite them.
            const QDate j = QDate::fromJulianDay(r.number(7));
            year = j.year();
            month = j.month();
            day = j.day();
        } else {
            // Q, WW, IW, W cannot be read back.
            throw OracleError(1820,
                              QStringLiteral("format code cannot appear in date input format"));
        }
    }
    // Punctuation left at the end is forgiven; anything else left over is an error.
    r.skipPunctuation();
    if (!r.atEnd()) {
        throw OracleError(1830, QStringLiteral("date format picture ends before converting entire "
                                               "input string"));
    }
    // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and 1 PM
    // is 13.
    if (pm) hour = hour % 12 + (*pm ? 12 : 0);
    if (year < 1 || year > 9999)
        throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and "
                                               "not be 0"));
    // This has to come before daysInMonth(), which is 0 for an invalid date and would report a
    // wrong month as a wrong day.
    if (month < 1 || month > 12) throw OracleError(1843, QStringLiteral("not a valid month"));
    QDate date;
    // A day of the year outranks month and day, even when the mask supplied those as well.
    if (dayOfYear >= 0) {
        date = QDate(year, 1, 1).addDays(dayOfYear - 1);
        // Day 366 of a common year lands on 1 January of the next one, which the comparison of
        // years catches.
        if (dayOfYear < 1 || date.year() != year)
            throw OracleError(1848, QStringLiteral("day of year must be between 1 and 365 (366 "
                                                   "for leap year)"));
    } else {
        if (day < 1 || day > 31) {
            throw OracleError(1847, QStringLiteral("day of month must be between 1 and last day "
                                                   "of month"));
        }
        // 29 February 2023 ends here, since that month has 28 days.
        if (day > QDate(year, month, 1).daysInMonth())
            throw OracleError(1839, QStringLiteral("date not valid for month specified"));
        date = QDate(year, month, day);
    }
    return QDateTime(date, QTime(hour, minute, second));
}

namespace {

constexpr int kCurrencyPlaces = 10;

OracleError badNumberFormat() {
    return OracleError(1481, QStringLiteral("invalid number format model"));
}

struct NumberMask {
    bool fm = false;
    QString currency;            // "R$" or "$"
    bool signLeading = false;    // S at the start
    bool signTrailing = false;   // S at the end
    bool minusTrailing = false;  // MI
    bool brackets = false;       // PR
    QString integerPart;         // 9 0 G , characters
    QString fractionPart;        // 9 0 characters
    QChar decimal;               // ',' for D, '.' for '.', null when none
    // Length of the mask without FM but with its sign and currency marks; it sets how many '#'
    // show an overflow.
    int width = 0;
};

// Peels the mask from the outside in: FM, the trailing sign, a leading S, then the currency. What
// remains may hold nothing but digits and separators. FML9G990D00 gives fm, "R$", integer part
// "9G990", decimal ',', fraction "00" and width 9.
NumberMask parseNumberModel(const QString& maskText) {
    NumberMask m;
    QString mask = maskText.toUpper();
    if (mask.startsWith(QStringLiteral("FM"))) {
        m.fm = true;
        mask.remove(0, 2);
    }
    m.width = static_cast<int>(mask.size());
    // The trailing sign must go before the test for a trailing L, so that a mask such as 999LMI is
    // understood.
    if (mask.endsWith(QStringLiteral("MI"))) {
        m.minusTrailing = true;
        mask.chop(2);
    } else if (mask.endsWith(QStringLiteral("PR"))) {
        m.brackets = true;
        mask.chop(2);
    } else if (mask.endsWith(QLatin1Char('S'))) {
        m.signTrailing = true;
        mask.chop(1);
    }
    if (mask.startsWith(QLatin1Char('S'))) {
        m.signLeading = true;
        mask.remove(0, 1);
    }
    if (mask.startsWith(QLatin1Char('L'))) {
        m.currency = QStringLiteral("R$");
        mask.remove(0, 1);
    } else if (mask.startsWith(QLatin1Char('$'))) {
        m.currency = QStringLiteral("$");
        mask.remove(0, 1);
    } else if (mask.endsWith(QLatin1Char('L'))) {
        m.currency = QStringLiteral("R$");
        mask.chop(1);
    }
    bool inFraction = false;
    for (const QChar c : mask) {
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            (inFraction ? m.fractionPart : m.integerPart) += c;
        } else if (c == QLatin1Char('G') || c == QLatin1Char(',')) {
            // Group separators belong to the integer part, so one after the decimal mark makes the
            // mask invalid, as does a second decimal mark.
            if (inFraction) throw badNumberFormat();
            m.integerPart += c;
        } else if (c == QLatin1Char('D') || c == QLatin1Char('.')) {
            if (inFraction) throw badNumberFormat();
            inFraction = true;
            // D is ',' and G is '.' whatever the session's settings are; a '.' or ',' written in
            // the mask stands for itself.
            m.decimal = c == QLatin1Char('D') ? QLatin1Char(',') : QLatin1Char('.');
        } else {
            throw badNumberFormat();
        }
    }
    return m;
}

}  // namespace

// Rounds to the digits the mask has, lays the integer digits into it from the right, then adds
// sign, currency and blanks. 1234.5 with 9G990D00 becomes "1234.50", then "1.234" and ",50", and
// with the blank for the sign " 1.234,50".
QString formatNumberMask(double value, const QString& mask) {
    const NumberMask m = parseNumberModel(mask);
    const int fractionDigits = static_cast<int>(m.fractionPart.size());
    const double rounded = roundDecimal(value, fractionDigits);
    // The sign is taken after rounding, so -0.001 with two fraction digits shows no minus.
    const bool negative = rounded < 0;
    const QString digitsText = QString::number(std::fabs(rounded), 'f', fractionDigits);
    QString intDigits = digitsText.section(QLatin1Char('.'), 0, 0);
    const QString fracDigits =
        fractionDigits > 0 ? digitsText.section(QLatin1Char('.'), 1, 1) : QString();
    // A lone 0 is not a digit to place; the mask decides whether it shows. 0.5 ends in ",50" with
    // 999D00 and in "0,50" with 990D00.
    if (intDigits == u"0") intDigits.clear();

    int positions = 0;
    for (const QChar c : m.integerPart) positions += c.isDigit() ? 1 : 0;
    // A value of zero shows one zero when the mask has no fraction digits.
    if (intDigits.isEmpty() && fractionDigits == 0 && positions > 0)
        intDigits = QStringLiteral("0");
    // Digits are not cut off when they do not fit: 1234 with the mask 999 gives "####", three for
    // the mask and one for the sign, which FM omits.
    if (intDigits.size() > positions) {
        return QString(m.width + (m.fm ? 0 : 1), QLatin1Char('#'));
    }
    // From the first 0 of the mask rightwards, empty positions show zeros: 5 with 0999 gives the
    // digits "0005". It is -1 when the mask has no 0.
    const int firstZero = static_cast<int>(m.integerPart.indexOf(QLatin1Char('0')));
    // Right to left over the integer part of the mask.
    QString integer;
    int digitIndex = static_cast<int>(intDigits.size()) - 1;
    // Counts the mask places left empty. They become blanks in front of the sign, so the sign
    // stays next to the number and the width stays the same.
    int leftPad = 0;
    for (int i = static_cast<int>(m.integerPart.size()) - 1; i >= 0; --i) {
        const QChar c = m.integerPart.at(i);
        const bool zeroFill = firstZero >= 0 && i >= firstZero;
        if (c.isDigit()) {
            if (digitIndex >= 0) {
                integer.prepend(intDigits.at(digitIndex--));
            } else if (zeroFill) {
                integer.prepend(QLatin1Char('0'));
            } else {
                ++leftPad;
            }
        } else {
            // A group separator shows only between digits.
            bool digitsLeft = digitIndex >= 0 || (firstZero >= 0 && i > firstZero);
            // Something must still come on the left, a digit of the value or a filling zero. With
            // 9G990 the value 12 has neither, so the separator becomes a blank.
            if (digitsLeft) {
                integer.prepend(c == QLatin1Char('G') ? QLatin1Char('.') : QLatin1Char(','));
            } else {
                ++leftPad;
            }
        }
    }
    QString body = integer;
    // The decimal mark is written even when no fraction digits follow it in the mask.
    if (!m.decimal.isNull()) body += m.decimal + fracDigits;
    QString result;
    // One sign style applies, in the order tested here. With 99PR, -12 gives "<12>" and 12 gives
    // "12 ", the blank standing in for the closing bracket.
    if (m.brackets) {
        result = m.currency +
                 (negative ? QLatin1Char('<') + body + QLatin1Char('>') : body + QLatin1Char(' '));
    } else if (m.signLeading) {
        result = (negative ? QLatin1Char('-') : QLatin1Char('+')) + m.currency + body;
    } else if (m.signTrailing) {
        result = m.currency + body + (negative ? QLatin1Char('-') : QLatin1Char('+'));
    } else if (m.minusTrailing) {
        result = m.currency + body + (negative ? QLatin1Char('-') : QLatin1Char(' '));
    } else {
        // The plain form keeps a place for the sign, so 5 with the mask 9 gives " 5".
        result = (negative ? QStringLiteral("-") : QStringLiteral(" ")) + m.currency + body;
    }
    // FM trims the blanks at both ends and returns before the currency and column padding is
    // added.
    if (m.fm) return result.trimmed();
    // L stands for a currency symbol of up to ten characters; without FM it takes ten places,
    // blanks before the sign.
    if (m.currency == u"R$") result.prepend(QString(kCurrencyPlaces - 2, QLatin1Char(' ')));
    return QString(leftPad, QLatin1Char(' ')) + result;
}

// Reduces the text to plain digits with a '.', then checks it against the mask. Under L9G990D00
// the text "R$1.234,50-" becomes "1234.50" and returns -1234.5. The sign may be written in any
// form handled below, whichever one the mask asks for.
double parseNumberMask(const QString& text, const QString& mask) {
    const NumberMask m = parseNumberModel(mask);
    QString t = text.trimmed();
    // The symbol goes first, so that in "R$-5" the minus is at the start when the sign is looked
    // for.
    if (!m.currency.isEmpty()) t.remove(m.currency);
    bool negative = false;
    if (t.startsWith(QLatin1Char('<')) && t.endsWith(QLatin1Char('>'))) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    } else if (t.endsWith(QLatin1Char('-'))) {
        negative = true;
        t.chop(1);
    } else if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+')) || t.endsWith(QLatin1Char('+'))) {
        t.remove(QLatin1Char('+'));
    }
    t = t.trimmed();
    // The group separator is ',' when the mask's decimal mark is '.' or when the mask itself
    // writes ','. Otherwise it is '.', as with 9G990D00.
    const QChar group = m.decimal == QLatin1Char('.')              ? QLatin1Char(',')
                        : m.integerPart.contains(QLatin1Char(',')) ? QLatin1Char(',')
                                                                   : QLatin1Char('.');
    const bool hasGroups =
        m.integerPart.contains(QLatin1Char('G')) || m.integerPart.contains(QLatin1Char(','));
    // Groups must go before the decimal mark is turned into '.', or a '.' group separator would
    // take the decimal mark with it.
    if (hasGroups) t.remove(group);
    if (!m.decimal.isNull()) t.replace(m.decimal, QLatin1Char('.'));
    bool ok = !t.isEmpty();
    for (const QChar c : t) {
        if (!c.isDigit() && c != QLatin1Char('.')) ok = false;
    }
    const double v = ok ? t.toDouble(&ok) : 0.0;
    int positions = 0;
    for (const QChar c : m.integerPart) positions += c.isDigit() ? 1 : 0;
    const int integerDigits = static_cast<int>(t.section(QLatin1Char('.'), 0, 0).size());
    const int fractionDigits = static_cast<int>(t.section(QLatin1Char('.'), 1).size());
    // The mask sets upper limits: "12" fits 999 but "1234" does not. Fraction digits beyond the
    // mask are refused and not rounded.
    if (!ok || integerDigits > positions || fractionDigits > m.fractionPart.size()) {
        throw OracleError(ora::InvalidNumber, QStringLiteral("invalid number"));
    }
    return negative ? -v : v;
}

// Returns the start of the period that holds the value, at midnight except for the hour and minute
// units. An empty unit means the day, and an unknown one throws.
QDateTime truncDate(const QDateTime& value, const QString& unitText) {
    const QString unit = unitText.trimmed().toUpper();
    const QDate d = value.date();
    const QTime t = value.time();
    auto at = [](const QDate& date, const QTime& time = QTime(0, 0)) {
        return QDateTime(date, time);
    };
    if (unit.isEmpty() || unit == u"DD" || unit == u"DDD" || unit == u"J") return at(d);
    if (unit == u"YYYY" || unit == u"YYY" || unit == u"YY" || unit == u"Y" || unit == u"YEAR" ||
        unit == u"SYYYY" || unit == u"RRRR" || unit == u"RR")
        return at(QDate(d.year(), 1, 1));
    // The integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7.
    if (unit == u"Q") return at(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1));
    if (unit == u"MM" || unit == u"MON" || unit == u"MONTH" || unit == u"RM")
        return at(QDate(d.year(), d.month(), 1));
    if (unit == u"WW") {
        const QDate first(d.year(), 1, 1);
        // Goes back to the same weekday as 1 January: day 10 of the year gives an offset of 9 / 7
        // * 7 = 7, which is 8 January.
        return at(first.addDays((d.dayOfYear() - 1) / 7 * 7));
    }
    // ISO weeks start on Monday, which is 1 in Qt and stays put; Sunday, 7, goes back six days.
    if (unit == u"IW") return at(d.addDays(1 - d.dayOfWeek()));
    // Goes back to day 1, 8, 15, 22 or 29: day 20 goes back 19 % 7 = 5 days, to the 15th.
    if (unit == u"W") return at(d.addDays(-((d.day() - 1) % 7)));
    // These weeks start on Sunday, whose remainder is 0.
    if (unit == u"DAY" || unit == u"DY" || unit == u"D") return at(d.addDays(-(d.dayOfWeek() % 7)));
    if (unit == u"HH" || unit == u"HH12" || unit == u"HH24") return at(d, QTime(t.hour(), 0));
    if (unit == u"MI") return at(d, QTime(t.hour(), t.minute()));
    throw badFormat();
}

// Truncates first and moves on by one unit when the value is at or past the middle. truncDate
// throws for an unknown unit, so just the week units are left for the last two lines.
QDateTime roundDate(const QDateTime& value, const QString& unitText) {
    const QString unit = unitText.trimmed().toUpper();
    const QDate d = value.date();
    const QTime t = value.time();
    const QDateTime down = truncDate(value, unit);
    if (unit.isEmpty() || unit == u"DD" || unit == u"DDD" || unit == u"J")
        return t.hour() >= 12 ? down.addDays(1) : down;
    // The second half of the year starts on 1 July.
    if (unit == u"YYYY" || unit == u"YYY" || unit == u"YY" || unit == u"Y" || unit == u"YEAR" ||
        unit == u"SYYYY" || unit == u"RRRR" || unit == u"RR")
        return d.month() >= 7 ? down.addYears(1) : down;
    if (unit == u"Q") {
        const int monthInQuarter = (d.month() - 1) % 3;
        // The middle of a quarter is the 16th of its second month: 15 May goes back to 1 April, 16
        // May goes on to 1 July.
        return (monthInQuarter == 2 || (monthInQuarter == 1 && d.day() >= 16)) ? down.addMonths(3)
                                                                               : down;
    }
    // The limit is the 16th whatever the length of the month, February included.
    if (unit == u"MM" || unit == u"MON" || unit == u"MONTH" || unit == u"RM")
        return d.day() >= 16 ? down.addMonths(1) : down;
    if (unit == u"HH" || unit == u"HH12" || unit == u"HH24")
        return t.minute() >= 30 ? down.addSecs(3600) : down;
    if (unit == u"MI") return t.second() >= 30 ? down.addSecs(60) : down;
    // Weeks: to the nearer start.
    const qint64 secs = down.secsTo(value);
    // Half a week is 302400 seconds, or three and a half days: a week that starts on Monday rounds
    // up from Thursday noon.
    return secs >= 7 * 86400 / 2 ? down.addDays(7) : down;
}

// Steps from the first of the month, which exists in each month, and sets the day afterwards. The
// last day of a month stays the last: 29/02/2024 plus 1 gives 31/03/2024. Other days are capped:
// 30/01/2024 plus 1 gives 29/02/2024. The time of day is kept.
QDateTime addMonths(const QDateTime& value, int months) {
    const QDate d = value.date();
    const QDate firstOfTarget = QDate(d.year(), d.month(), 1).addMonths(months);
    const bool lastDay = d.day() == d.daysInMonth();
    const int day =
        lastDay ? firstOfTarget.daysInMonth() : std::min(d.day(), firstOfTarget.daysInMonth());
    return QDateTime(QDate(firstOfTarget.year(), firstOfTarget.month(), day), value.time());
}

double monthsBetween(const QDateTime& a, const QDateTime& b) {
    const QDate da = a.date();
    const QDate db = b.date();
    const double months = (da.year() - db.year()) * 12.0 + (da.month() - db.month());
    const bool bothLast = da.day() == da.daysInMonth() && db.day() == db.daysInMonth();
    // Equal days, or two last days of a month, give a whole number and the times are ignored:
    // 31/03/2024 and 29/02/2024 are exactly 1 apart.
    if (da.day() == db.day() || bothLast) return months;
    const double secondsA = a.time().msecsSinceStartOfDay() / 1000.0;
    const double secondsB = b.time().msecsSinceStartOfDay() / 1000.0;
    // This part can be negative and then lowers the month count: from 15/02 to 01/03 it is 1 - 14
    // / 31, about 0.548.
    const double days = (da.day() - db.day()) + (secondsA - secondsB) / 86400.0;
    return months + days / 31.0;
}

}  // namespace hostdb::functions
