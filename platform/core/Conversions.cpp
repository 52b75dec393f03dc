#include "platform/core/Conversions.h"

#include "platform/core/Clock.h"
#include "platform/core/DecimalDigits.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatDateTime.h"

#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform::core {

namespace {

[[noreturn]] void fail(const QString& pattern, const QString& text) {
    throw EConvertError(pattern.arg(text));
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString IntToStr(qint64 value) {
    return QString::number(value);
}

bool TryStrToInt64(const QString& text, qint64& value) {
    qsizetype i = 0;
    const auto n = text.size();
    while (i < n && text[i] == u' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n) return false;
    // Accumulate as a negative number so that the lowest value fits.
    qint64 result = 0;
    const qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < n; ++i) {
        int digit = QChar(text[i]).digitValue();
        if (base == 16 && digit < 0) {
            char16_t c = text[i].toLower().unicode();
            if (c >= u'a' && c <= u'f') digit = 10 + (c - u'a');
        }
        if (digit < 0 || digit >= base || !text[i].isLetterOrNumber() || text[i].unicode() > 0x7f)
            return false;
        if (result < (lowest + digit) / base) return false;
        result = result * base - digit;
    }
    if (!negative) {
        if (result == lowest) return false;
        result = -result;
    }
    value = result;
    return true;
}

bool TryStrToInt(const QString& text, int& value) {
    qint64 wide = 0;
    if (!TryStrToInt64(text, wide) || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}

qint64 StrToInt64(const QString& text) {
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        fail(QStringLiteral("'%1' is not a valid integer value"), text);
    return value;
}

int StrToInt(const QString& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) fail(QStringLiteral("'%1' is not a valid integer value"), text);
    return value;
}

int StrToIntDef(const QString& text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

qint64 StrToInt64Def(const QString& text, qint64 fallback) {
    qint64 value = 0;
    return TryStrToInt64(text, value) ? value : fallback;
}

bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings) {
    const QString t = text.trimmed();
    std::string plain;  // the number in the C locale's form
    qsizetype i = 0;
    const auto n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-')) plain += static_cast<char>(t[i++].unicode());
    // Integer part, maybe grouped: groups after the first must have three digits.
    int digitsInGroup = 0;
    int integerDigits = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        QChar c = t[i];
        if (isDigit(c)) {
            plain += static_cast<char>(c.unicode());
            ++digitsInGroup;
            ++integerDigits;
        } else if (c == settings.ThousandSeparator && c != settings.DecimalSeparator) {
            if (integerDigits == 0 || (grouped && digitsInGroup != 3) || digitsInGroup > 3 ||
                (!grouped && digitsInGroup > 3))
                return false;
            grouped = true;
            digitsInGroup = 0;
        } else {
            break;
        }
    }
    if (grouped && digitsInGroup != 3) return false;
    int fractionDigits = 0;
    if (i < n && t[i] == settings.DecimalSeparator) {
        plain += '.';
        for (++i; i < n && isDigit(t[i]); ++i) {
            plain += static_cast<char>(t[i].unicode());
            ++fractionDigits;
        }
    }
    if (integerDigits + fractionDigits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) plain += static_cast<char>(t[i++].unicode());
        int exponentDigits = 0;
        for (; i < n && isDigit(t[i]); ++i, ++exponentDigits)
            plain += static_cast<char>(t[i].unicode());
        if (exponentDigits == 0) return false;
    }
    if (i != n) return false;
    errno = 0;
    double result = std::strtod(plain.c_str(), nullptr);
    if (errno == ERANGE && (result > 1.0 || result < -1.0)) return false;
    value = result;
    return true;
}

double StrToFloat(const QString& text, const FormatSettings& settings) {
    double value = 0;
    if (!TryStrToFloat(text, value, settings))
        fail(QStringLiteral("'%1' is not a valid floating point value"), text);
    return value;
}

double StrToFloatDef(const QString& text, double fallback, const FormatSettings& settings) {
    double value = 0;
    return TryStrToFloat(text, value, settings) ? value : fallback;
}

double StrToCurr(const QString& text, const FormatSettings& settings) {
    DecimalDigits number = DecimalDigits::fromDouble(StrToFloat(text, settings));
    number.roundToDecimals(4);
    return number.toDouble();
}

QString BoolToStr(bool value, bool useWords) {
    if (useWords) return value ? QStringLiteral("True") : QStringLiteral("False");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool StrToBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0) return false;
    double number = 0;
    if (TryStrToFloat(t, number)) return number != 0.0;
    fail(QStringLiteral("'%1' is not a valid boolean value"), text);
}

QString DateToStr(TDateTime value, const FormatSettings& settings) {
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString TimeToStr(TDateTime value, const FormatSettings& settings) {
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

QString DateTimeToStr(TDateTime value, const FormatSettings& settings) {
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

namespace {

// The order of day, month and year in the short date format, as 'D', 'M', 'Y'.
QString dateOrder(const FormatSettings& settings) {
    QString order;
    for (QChar c : settings.ShortDateFormat) {
        QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u)) order += u;
    }
    return order.size() == 3 ? order : QStringLiteral("DMY");
}

bool allDigits(const QString& s, int minLength, int maxLength) {
    if (s.size() < minLength || s.size() > maxLength) return false;
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

bool parseDate(const QString& text, TDateTime& value, const FormatSettings& settings) {
    const QStringList parts = text.trimmed().split(settings.DateSeparator);
    if (parts.size() < 2 || parts.size() > 3) return false;
    const QString order = dateOrder(settings);
    int day = 0, month = 0, year = Clock::now().date().year();
    bool yearGiven = false;
    int part = 0;
    for (QChar field : order) {
        if (field == u'Y' && parts.size() == 2) continue;  // no year: this year
        const QString& p = parts[part++];
        if (field == u'Y') {
            if (!allDigits(p, 1, 4)) return false;
            year = p.toInt();
            yearGiven = p.size() <= 2;
        } else {
            if (!allDigits(p, 1, 2)) return false;
            (field == u'D' ? day : month) = p.toInt();
        }
    }
    if (yearGiven) {  // two digits: the year within the window around today
        int now = Clock::now().date().year();
        int pivot = now - settings.TwoDigitYearCenturyWindow;
        year += pivot / 100 * 100;
        if (settings.TwoDigitYearCenturyWindow > 0 && year < pivot) year += 100;
    }
    return TryEncodeDate(year, month, day, value);
}

bool parseTime(const QString& text, TDateTime& value, const FormatSettings& settings) {
    QString t = text.trimmed();
    int shift = -1;  // -1: 24-hour clock; 0: AM; 12: PM
    if (t.endsWith(QLatin1StringView("AM"), Qt::CaseInsensitive) ||
        t.endsWith(QLatin1StringView("PM"), Qt::CaseInsensitive)) {
        shift = t.endsWith(QLatin1StringView("PM"), Qt::CaseInsensitive) ? 12 : 0;
        t = t.left(t.size() - 2).trimmed();
    }
    const QStringList parts = t.split(settings.TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3) return false;
    int values[3] = {0, 0, 0};
    int millisecond = 0;
    for (int i = 0; i < parts.size(); ++i) {
        QString p = parts[i];
        if (i == 2 && p.contains(u'.')) {
            const QString ms = p.section(u'.', 1);
            if (!allDigits(ms, 1, 3)) return false;
            millisecond = ms.leftJustified(3, u'0').toInt();
            p = p.section(u'.', 0, 0);
        }
        if (!allDigits(p, 1, 2)) return false;
        values[i] = p.toInt();
    }
    if (shift >= 0) {
        if (values[0] < 1 || values[0] > 12) return false;
        values[0] = values[0] % 12 + shift;
    }
    return TryEncodeTime(values[0], values[1], values[2], millisecond, value);
}

}  // namespace

bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& settings) {
    return parseDate(text, value, settings);
}

TDateTime StrToDate(const QString& text, const FormatSettings& settings) {
    TDateTime value = 0;
    if (!parseDate(text, value, settings)) fail(QStringLiteral("'%1' is not a valid date"), text);
    return value;
}

TDateTime StrToDateDef(const QString& text, TDateTime fallback, const FormatSettings& settings) {
    TDateTime value = 0;
    return parseDate(text, value, settings) ? value : fallback;
}

bool TryStrToTime(const QString& text, TDateTime& value, const FormatSettings& settings) {
    return parseTime(text, value, settings);
}

TDateTime StrToTime(const QString& text, const FormatSettings& settings) {
    TDateTime value = 0;
    if (!parseTime(text, value, settings)) fail(QStringLiteral("'%1' is not a valid time"), text);
    return value;
}

bool TryStrToDateTime(const QString& text, TDateTime& value, const FormatSettings& settings) {
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    TDateTime date = 0;
    if (blank < 0) {
        if (!parseDate(t, date, settings)) return false;
        value = date;
        return true;
    }
    TDateTime time = 0;
    if (!parseDate(t.left(blank), date, settings) || !parseTime(t.mid(blank + 1), time, settings))
        return false;
    value = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDateTime(const QString& text, const FormatSettings& settings) {
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value, settings))
        fail(QStringLiteral("'%1' is not a valid date and time"), text);
    return value;
}

}  // namespace platform::core
