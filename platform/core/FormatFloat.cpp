/*
 * Turns doubles into text, either by a pattern or by a fixed kind such as general or currency.
 * Both routes turn the value into decimal digits first, so rounding works on decimal digits and
 * not on binary fractions. A pattern is split into sections, the chosen one is parsed into tokens
 * and counts, the digits are rounded and padded to those counts, and render walks the tokens to
 * write the text. The sign stays outside render: its callers add the minus afterwards. NaN and
 * infinities are answered before any digits are made.
 */
#include "platform/core/FormatFloat.h"

#include "platform/core/DecimalDigits.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace platform::core {

namespace {

// ---- pattern reading -------------------------------------------------------------------------

struct Token {
    enum Kind { Digit, Point, Literal, Exponent } kind = Literal;
    QChar ch;              // Digit: '0' or '#'; Exponent: 'E' or 'e' as written
    bool expPlus = false;  // Exponent: "E+" (sign always shown)
    int expDigits = 0;     // Exponent: minimum digits
    QString text;          // Literal
};

// One parsed pattern section: the tokens in writing order, plus the counts that layoutDigits needs
// before a single character is written.
struct Section {
    std::vector<Token> tokens;
    bool thousands = false;
    bool scientific = false;
    // Counts both '0' and '#' before the point. The number may have more digits than this, and
    // render still writes them.
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
};

// Splits at ';' outside quotes.
QStringList splitSections(const QString& format) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            // The quotes stay in the section text, because parseSection has to find the literals
            // again.
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last section is added even when empty, so the result has at least one entry and index 0
    // can be read without a check.
    sections << current;
    return sections;
}

// Joins neighbouring literals into one token, so a run of plain characters does not become one
// token per character.
void addLiteral(std::vector<Token>& tokens, const QString& text) {
    if (!tokens.empty() && tokens.back().kind == Token::Literal) {
        tokens.back().text += text;
        return;
    }
    Token t;
    t.kind = Token::Literal;
    t.text = text;
    tokens.push_back(t);
}

// Reads one section from left to right. Commas leave no token, they just switch grouping on, so
// "#,##0" and "#0," group alike. Points after the first are dropped.
Section parseSection(const QString& text) {
    Section s;
    bool seenPoint = false;
    int placeholderIndex = 0;
    // Both indexes count placeholders over the whole section, across the point. For "#,##0.00" the
    // zeros sit at 3, 4 and 5, so firstZero is 3 and lastZero is 5.
    int firstZero = -1;
    int lastZero = -1;
    const auto n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            qsizetype end = text.indexOf(c, i + 1);
            // An unclosed quote makes the rest of the section literal and ends the loop.
            if (end < 0) end = n;
            addLiteral(s.tokens, text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'0' || c == u'#') {
            Token t;
            t.kind = Token::Digit;
            t.ch = c;
            s.tokens.push_back(t);
            if (c == u'0') {
                if (firstZero < 0) firstZero = placeholderIndex;
                lastZero = placeholderIndex;
            }
            ++placeholderIndex;
            if (seenPoint)
                ++s.fractionPlaceholders;
            else
                ++s.integerPlaceholders;
        } else if (c == u'.') {
            if (!seenPoint) {
                seenPoint = true;
                Token t;
                t.kind = Token::Point;
                s.tokens.push_back(t);
            }
        } else if (c == u',') {
            s.thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < n &&
                   (text[i + 1] == u'+' || text[i + 1] == u'-') && !s.scientific) {
            Token t;
            t.kind = Token::Exponent;
            t.ch = c;
            t.expPlus = text[i + 1] == u'+';
            i += 2;
            while (i < n && text[i] == u'0') {
                ++t.expDigits;
                ++i;
            }
            // Steps back to the last character consumed, since the loop's own ++i would otherwise
            // skip the one after the exponent.
            --i;
            t.expDigits = std::min(t.expDigits, 4);
            s.scientific = true;
            s.tokens.push_back(t);
        } else {
            addLiteral(s.tokens, QString(c));
        }
    }
    // From the first integer 0 up to the point each place must show a digit: in "#,##0.00" that is
    // 4 - 3 = 1. When the first 0 lies after the point the minimum stays 0, so ".00" of 0.5 gives
    // ",50".
    if (firstZero >= 0 && firstZero < s.integerPlaceholders)
        s.minIntegerDigits = s.integerPlaceholders - firstZero;
    // In the fraction the last 0 decides: "#,##0.00" gives 5 - 4 + 1 = 2, and "0.0#" gives 1.
    if (lastZero >= s.integerPlaceholders)
        s.minFractionDigits = lastZero - s.integerPlaceholders + 1;
    return s;
}

// ---- output ----------------------------------------------------------------------------------

struct Digits {
    std::string integer;   // padded to the minimum integer digits
    std::string fraction;  // trimmed down to the minimum fraction digits
    int exponent = 0;
};

// Rounds the number to the section's decimals and cuts it into the two digit strings that render
// indexes. The number comes by value because it is shifted and rounded here.
Digits layoutDigits(DecimalDigits number, const Section& s) {
    Digits d;
    if (s.scientific) {
        int integerDigits = std::max(1, s.integerPlaceholders);
        if (!number.isZero()) {
            // pointPosition is the count of digits before the point. For 12345 with "0.00E+00" it
            // is 5, so the exponent is 4 and the digits are then read as 1.2345, rounded to 1.23.
            d.exponent = number.pointPosition - integerDigits;
            number.pointPosition = integerDigits;
            number.roundToDecimals(s.fractionPlaceholders);
            // 9.996 with "0.00E+00" rounds to 10.00, so the point moves back one place and the
            // exponent grows from 0 to 1, giving "1,00E+01".
            if (number.pointPosition > integerDigits) {  // rounding carried a digit
                d.exponent += number.pointPosition - integerDigits;
                number.pointPosition = integerDigits;
            }
        }
    } else {
        number.roundToDecimals(s.fractionPlaceholders);
    }
    d.integer = number.integerPart();
    if (static_cast<int>(d.integer.size()) < s.minIntegerDigits)
        d.integer.insert(0, static_cast<std::size_t>(s.minIntegerDigits) - d.integer.size(), '0');
    d.fraction = number.fractionPart(s.fractionPlaceholders);
    // Drops zeros that just '#' places would show: 2.5 with "0.##" has the fraction "50" and keeps
    // "5".
    while (static_cast<int>(d.fraction.size()) > s.minFractionDigits && d.fraction.back() == '0')
        d.fraction.pop_back();
    return d;
}

// Writes the tokens in order, mapping each integer placeholder to a digit counted from the units.
// A section with neither placeholders nor a point writes its literals and no digits, so a zero
// section of "-" gives just "-".
QString render(const Section& s, const Digits& d, const FormatSettings& settings) {
    QString out;
    const int n = static_cast<int>(d.integer.size());
    const bool group = s.thousands && !s.scientific;
    auto emitDigit = [&](int index) {  // index into d.integer
        out += QLatin1Char(d.integer[static_cast<std::size_t>(index)]);
        int position = n - 1 - index;  // 0 = units
        // The separator follows a digit that has a multiple of three digits to its right: 1234567
        // gets one after the 1 and one after the 4.
        if (group && position > 0 && position % 3 == 0) out += settings.ThousandSeparator;
    };
    bool leadingDone = false;
    auto emitLeading = [&] {  // integer digits beyond the pattern's placeholders
        if (leadingDone) return;
        leadingDone = true;
        // Surplus digits come out at once, before the first placeholder: 12345 with "00-00" writes
        // the 1 here and gives "123-45".
        for (int i = 0; i < n - s.integerPlaceholders; ++i) emitDigit(i);
    };
    int integerIndex = 0;
    int fractionIndex = 0;
    bool afterPoint = false;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
            case Token::Literal:
                out += t.text;
                break;
            case Token::Point:
                // A pattern such as ".00" has no integer placeholder, so its integer digits must
                // be written before the separator.
                emitLeading();
                afterPoint = true;
                if (!d.fraction.empty()) out += settings.DecimalSeparator;
                break;
            case Token::Digit:
                if (!afterPoint) {
                    emitLeading();
                    int position = s.integerPlaceholders - 1 - integerIndex++;
                    // Places beyond the number's digits write nothing: 5 with "#,##0" skips three
                    // '#' and fills the 0. Zeros need no case of their own, since layoutDigits has
                    // already padded them in.
                    if (position < n) emitDigit(n - 1 - position);
                } else {
                    if (fractionIndex < static_cast<int>(d.fraction.size()))
                        out += QLatin1Char(d.fraction[static_cast<std::size_t>(fractionIndex)]);
                    ++fractionIndex;
                }
                break;
            case Token::Exponent: {
                emitLeading();
                out += t.ch;
                if (d.exponent < 0)
                    out += QLatin1Char('-');
                else if (t.expPlus)
                    out += QLatin1Char('+');
                out += QString::number(std::abs(d.exponent))
                           .rightJustified(t.expDigits, QLatin1Char('0'));
                break;
            }
        }
    }
    return out;
}

bool hasText(const QStringList& sections, int index) {
    return index < sections.size() && !sections[index].isEmpty();
}

std::optional<QString> specialValue(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return std::nullopt;
}

// Picks the section by sign, lays out the digits, and picks again if rounding left nothing but
// zeros.
QString formatWithPattern(const QString& format, const DecimalDigits& number,
                          const FormatSettings& settings) {
    const QStringList sections = splitSections(format);
    int chosen = 0;
    if (number.isZero())
        chosen = hasText(sections, 2) ? 2 : 0;
    else if (number.negative)
        chosen = hasText(sections, 1) ? 1 : 0;
    Section section = parseSection(sections[chosen]);
    Digits digits = layoutDigits(number, section);
    // A scientific section is left out: its digits are shifted to the front before rounding, so a
    // nonzero value keeps a nonzero digit.
    const bool roundedToZero = digits.integer.find_first_not_of('0') == std::string::npos &&
                               digits.fraction.find_first_not_of('0') == std::string::npos &&
                               !section.scientific;
    // -0.001 with "0.00;(0.00);zero" starts in the second section, rounds to 0.00 there and is
    // written again by the third. Without a third section the first one is used.
    if (roundedToZero && chosen != 2 && !number.isZero()) {
        chosen = hasText(sections, 2) ? 2 : 0;
        section = parseSection(sections[chosen]);
        digits = layoutDigits(DecimalDigits{}, section);
    }
    QString text = render(section, digits, settings);
    // A negative section carries its own sign marks, such as brackets, so the minus is added just
    // when the first section stands in for it.
    if (chosen == 0 && number.negative && !roundedToZero) text.prepend(QLatin1Char('-'));
    return text;
}

// Currency keeps four decimals.
double roundCurrency(double value) {
    DecimalDigits number = DecimalDigits::fromDouble(value);
    number.roundToDecimals(4);
    return number.toDouble();
}

// The shortest fixed text, or the scientific one beyond 15 integer digits or below 0,00001.
QString generalText(const DecimalDigits& number, int exponentDigits,
                    const FormatSettings& settings) {
    if (number.isZero()) return QStringLiteral("0");
    QString text = number.negative ? QStringLiteral("-") : QString();
    const int digitCount = static_cast<int>(number.digits.size());
    if (number.pointPosition > 15 || number.pointPosition < -4) {
        text += QLatin1Char(number.digits[0]);
        if (digitCount > 1) {
            text += settings.DecimalSeparator;
            text += QString::fromLatin1(number.digits.substr(1));
        }
        // One digit stands before the separator, so the exponent is one less than pointPosition:
        // 1.5E-7 has pointPosition -6 and exponent -7.
        int exponent = number.pointPosition - 1;
        text += QLatin1Char('E');
        if (exponent < 0) text += QLatin1Char('-');
        text += QString::number(std::abs(exponent)).rightJustified(exponentDigits, u'0');
        return text;
    }
    std::string integer = number.integerPart();
    text += integer.empty() ? QStringLiteral("0") : QString::fromLatin1(integer);
    // 1234.5 has 5 digits and pointPosition 4, so 1 decimal; 0.05 has 1 digit and pointPosition
    // -1, so 2. Zero or less means a whole number.
    int decimals = digitCount - number.pointPosition;
    if (decimals > 0) {
        text += settings.DecimalSeparator;
        text += QString::fromLatin1(number.fractionPart(decimals));
    }
    return text;
}

// Builds a pattern such as "#,##0.00" and reuses the pattern code. The result has no sign; the
// caller adds it.
QString groupedFixed(const DecimalDigits& number, int decimals, bool group,
                     const FormatSettings& settings) {
    QString pattern = group ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, u'0');
    Section section = parseSection(pattern);
    return render(section, layoutDigits(number, section), settings);
}

}  // namespace

QString FormatFloat(const QString& format, double value, const FormatSettings& settings) {
    if (auto special = specialValue(value)) return *special;
    // FloatToStr does not come back here, so an empty pattern ends in the general form.
    if (format.isEmpty() || std::fabs(value) >= 1e18) return FloatToStr(value, settings);
    return formatWithPattern(format, DecimalDigits::fromDouble(value), settings);
}

QString FormatCurr(const QString& format, double value, const FormatSettings& settings) {
    // Must come before roundCurrency, which works on decimal digits and so needs a finite value.
    if (auto special = specialValue(value)) return *special;
    return FormatFloat(format, roundCurrency(value), settings);
}

QString FloatToStr(double value, const FormatSettings& settings) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, settings);
}

QString CurrToStr(double value, const FormatSettings& settings) {
    if (auto special = specialValue(value)) return *special;
    return FloatToStr(roundCurrency(value), settings);
}

// Rounds to the significant digits first, then writes by kind; the decimals asked for are applied
// to that already rounded number.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const FormatSettings& settings) {
    if (auto special = specialValue(value)) return *special;
    precision = std::clamp(precision, 1, 15);
    DecimalDigits number = DecimalDigits::fromDouble(value, precision);
    switch (format) {
        case TFloatFormat::ffGeneral:
            return generalText(number, std::clamp(digits, 0, 4), settings);
        case TFloatFormat::ffExponent: {
            // Precision 3 with 3 exponent digits builds "0.00E+000"; precision 1 has no decimals,
            // so the point is taken out and "0E+000" is left.
            QString pattern = QStringLiteral("0.") + QString(precision - 1, u'0') +
                              QStringLiteral("E+") + QString(std::clamp(digits, 0, 4), u'0');
            if (precision == 1) pattern.remove(1, 1);
            return formatWithPattern(pattern, number, settings);
        }
        case TFloatFormat::ffFixed:
        case TFloatFormat::ffNumber:
        case TFloatFormat::ffCurrency: {
            // More integer digits than the precision can vouch for go to the exponent form: 123456
            // at precision 4 gives "1,235E+005". That kind does not call back, so the recursion is
            // one level deep.
            if (number.pointPosition > precision)
                return FloatToStrF(value, TFloatFormat::ffExponent, precision, 3, settings);
            digits = std::clamp(digits, 0, 18);
            DecimalDigits rounded = number;
            rounded.roundToDecimals(digits);
            // Tested after rounding, so -0.001 with two decimals gives "0,00" without a minus.
            const bool negative = number.negative && !rounded.isZero();
            QString text = groupedFixed(rounded, digits, format != TFloatFormat::ffFixed, settings);
            if (format == TFloatFormat::ffCurrency)
                text = settings.CurrencyString + QLatin1Char(' ') + text;
            // Added after the currency text, so the minus comes first: "-R$ 5,00".
            if (negative) text.prepend(QLatin1Char('-'));
            return text;
        }
    }
    return {};
}

}  // namespace platform::core
