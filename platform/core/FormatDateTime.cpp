#include "platform/core/FormatDateTime.h"

namespace platform::core {

namespace {

struct Fields {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool midnight = true;
};

Fields decode(TDateTime value) {
    Fields f;
    DecodeDate(value, f.year, f.month, f.day);
    DecodeTime(value, f.hour, f.minute, f.second, f.millisecond);
    f.dayOfWeek = DayOfWeek(value);
    // Tested on the decoded fields, so a value that rounds to 00:00:00.000 counts as midnight too;
    // 'c' then leaves the time out.
    f.midnight = f.hour == 0 && f.minute == 0 && f.second == 0 && f.millisecond == 0;
    return f;
}

QString number(int value, int width) {
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

bool startsWithAt(const QString& text, qsizetype at, QLatin1StringView what) {
    // Near the end mid returns a shorter text, which cannot match, so callers need no length
    // check.
    return text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Whether an am/pm marker follows in the pattern (outside quotes).
bool twelveHourAhead(const QString& format, qsizetype from) {
    // A null quote means outside quotes. Only the character that opened a quotation closes it, so
    // an apostrophe between double quotes is plain text.
    QChar quote;
    for (qsizetype i = from; i < format.size(); ++i) {
        QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (startsWithAt(format, i, QLatin1StringView("am/pm")) ||
                   startsWithAt(format, i, QLatin1StringView("a/p")) ||
                   startsWithAt(format, i, QLatin1StringView("ampm"))) {
            return true;
        }
    }
    return false;
}

class Formatter {
  public:
    Formatter(const Fields& f, const FormatSettings& s) : f_(f), s_(s) {}

    void run(const QString& format, int depth = 0) {
        // Local to this call, so a nested format neither sees nor changes the outer pattern's last
        // letter.
        QChar lastToken;
        const auto n = format.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = format[i];
            if (c == u'"' || c == u'\'') {
                qsizetype end = format.indexOf(c, i + 1);
                // An unclosed quote takes the rest of the pattern as text.
                if (end < 0) end = n;
                out_ += format.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            if (c == u'/') {
                out_ += s_.DateSeparator;
                ++i;
                continue;
            }
            if (c == u':') {
                out_ += s_.TimeSeparator;
                ++i;
                continue;
            }
            QChar token = c.toUpper();
            // Blanks, digits, punctuation and letters outside A to Z are copied as they stand.
            if (token < u'A' || token > u'Z') {
                out_ += c;
                ++i;
                continue;
            }
            // Must come before the letter runs: a marker mixes letters, and "am/pm" would
            // otherwise yield a month and a date separator.
            if (token == u'A') {
                i += ampm(format, i);
                continue;
            }
            qsizetype count = 1;
            while (i + count < n && format[i + count].toUpper() == token) ++count;
            // 'm' means minutes when the last letter token was an hour: "hh:mm" gives minutes,
            // "dd/mm" the month. Separators and quoted text do not reset lastToken, but the
            // rewritten N does, so in "hh:mm mm" the second pair is the month.
            if (token == u'M' && lastToken == u'H') token = u'N';
            lastToken = token;
            switch (token.unicode()) {
                case u'Y':
                    // One or two letters give 2024 as "24", three or more as "2024".
                    out_ += count <= 2 ? number(f_.year % 100, 2) : number(f_.year, 4);
                    break;
                case u'M':
                    if (count == 1 || count == 2)
                        out_ += number(f_.month, static_cast<int>(count));
                    else
                        out_ += (count == 3 ? s_.ShortMonthNames : s_.LongMonthNames)
                                    .value(f_.month - 1);
                    break;
                case u'D':
                    day(count, depth);
                    break;
                case u'H':
                    // The 12-hour clock applies only if a marker comes later in this same pattern.
                    // Hours 0 and 12 both show as 12, and 13 as 1.
                    out_ += number(twelveHourAhead(format, i + count)
                                       ? (f_.hour % 12 == 0 ? 12 : f_.hour % 12)
                                       : f_.hour,
                                   count >= 2 ? 2 : 1);
                    break;
                case u'N':
                    out_ += number(f_.minute, count >= 2 ? 2 : 1);
                    break;
                case u'S':
                    out_ += number(f_.second, count >= 2 ? 2 : 1);
                    break;
                case u'Z':
                    // Two letters already pad to three digits: 7 ms is "7" for "z" and "007" for
                    // "zz".
                    out_ += number(f_.millisecond, count >= 2 ? 3 : 1);
                    break;
                case u'T':
                    nested(count == 1 ? s_.ShortTimeFormat : s_.LongTimeFormat, depth);
                    break;
                case u'C':
                    nested(s_.ShortDateFormat, depth);
                    if (!f_.midnight) {
                        out_ += QLatin1Char(' ');
                        nested(s_.LongTimeFormat, depth);
                    }
                    break;
                default:
                    // Letters without a meaning are copied in the case they were written.
                    out_ += format.mid(i, count);
                    break;
            }
            i += count;
        }
    }

    QString result() const { return out_; }

  private:
    void nested(const QString& format, int depth) {
        // Ends the recursion when a settings format refers to itself, such as a short date format
        // containing "c". The caller's pattern runs at depth 0 and nested ones at 1 and 2;
        // anything deeper adds nothing.
        if (depth < 2) run(format, depth + 1);
    }

    void day(qsizetype count, int depth) {
        switch (count) {
            case 1:
            case 2:
                out_ += number(f_.day, static_cast<int>(count));
                break;
            case 3:
                // dayOfWeek runs from 1 for Sunday, so the name lists must start with Sunday.
                out_ += s_.ShortDayNames.value(f_.dayOfWeek - 1);
                break;
            case 4:
                out_ += s_.LongDayNames.value(f_.dayOfWeek - 1);
                break;
            case 5:
                nested(s_.ShortDateFormat, depth);
                break;
            default:
                nested(s_.LongDateFormat, depth);
                break;
        }
    }

    // An am/pm marker at i; returns the characters consumed.
    qsizetype ampm(const QString& format, qsizetype i) {
        const bool pm = f_.hour >= 12;
        if (startsWithAt(format, i, QLatin1StringView("am/pm"))) {
            // The letters are copied from the pattern, which keeps their case: at 15:00 "AM/PM"
            // gives "PM" and "am/pm" gives "pm".
            out_ += pm ? format.mid(i + 3, 2) : format.mid(i, 2);
            return 5;
        }
        if (startsWithAt(format, i, QLatin1StringView("a/p"))) {
            out_ += pm ? format.mid(i + 2, 1) : format.mid(i, 1);
            return 3;
        }
        if (startsWithAt(format, i, QLatin1StringView("ampm"))) {
            out_ += pm ? s_.TimePMString : s_.TimeAMString;
            return 4;
        }
        // A plain 'a' that starts no marker is text; consuming one character keeps run moving
        // forward.
        out_ += format[i];
        return 1;
    }

    // Both are references, so the fields and settings must outlive the Formatter; FormatDateTime
    // keeps the fields in a local for this.
    const Fields& f_;
    const FormatSettings& s_;
    QString out_;
};

}  // namespace

QString FormatDateTime(const QString& format, TDateTime value, const FormatSettings& settings) {
    const Fields fields = decode(value);
    Formatter formatter(fields, settings);
    formatter.run(format.isEmpty() ? QStringLiteral("c") : format);
    return formatter.result();
}

}  // namespace platform::core
