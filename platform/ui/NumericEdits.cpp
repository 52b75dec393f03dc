/*
 * Converts between the text of number, date and time edits and their values, with Brazilian
 * notation for numbers and the day first in dates. Each edit keeps accepted_, the last good value:
 * UserEdited refreshes it when the text parses, the value getters fall back on it while the text
 * does not, and the setters write both it and the text. FocusLeaving calls CheckText, which throws
 * EConvertError on unreadable text. Dates and times also travel as doubles, as a count of days and
 * a fraction of a day.
 */
#include "platform/ui/NumericEdits.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>

#include "platform/core/Exception.h"

namespace platform::ui {

namespace {
const QDate kDayZero(1899, 12, 30);
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
}  // namespace

// Counts days from 30 December 1899, so 1 January 1900 gives 2. An invalid date gives 0, the same
// as day zero itself.
double DateToDays(const QDate& date) {
    return date.isValid() ? static_cast<double>(kDayZero.daysTo(date)) : 0.0;
}

QDate DaysToDate(double days) {
    return kDayZero.addDays(static_cast<qint64>(std::floor(days)));
}

// ---------------------------------------------------------------------------------------------

NumEdit::NumEdit(Component* owner) : Edit(owner) {
    SetAlignment(Alignment::taRightJustify);
    SetValue(0);
}

double NumEdit::ParseValue(const QString& text, bool* ok) {
    QString plain = text.trimmed();
    // Dots are grouping marks and the comma is the decimal sign: "1.234,5" becomes "1234.5". The
    // dots must go first, or the new decimal point would be removed as well.
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    // Empty text or a lone minus counts as a valid 0, so a number just being started is no error.
    if (plain.isEmpty() || plain == QLatin1String("-")) {
        if (ok) *ok = true;
        return 0.0;
    }
    bool parsed = false;
    const double value = plain.toDouble(&parsed);
    parsed = parsed && std::isfinite(value);
    if (ok) *ok = parsed;
    return parsed ? value : 0.0;
}

double NumEdit::Value() const {
    bool ok = false;
    const double value = ParseValue(Text(), &ok);
    return ok ? value : accepted_;
}

void NumEdit::CheckText() const {
    bool ok = false;
    ParseValue(Text(), &ok);
    if (!ok)
        throw core::EConvertError(
            QStringLiteral("'%1' is not a valid floating point value").arg(Text()));
}

void NumEdit::UserEdited() {
    bool ok = false;
    const double value = ParseValue(Text(), &ok);
    if (ok) accepted_ = value;
}

QString NumEdit::FormatValue(double value) const {
    QLocale locale = kBrazil;
    locale.setNumberOptions(thousands_ ? QLocale::DefaultNumberOptions
                                       : QLocale::OmitGroupSeparator);
    const double scale = std::pow(10.0, decimals_);
    double rounded = std::round(value * scale) / scale;
    // With 2 decimals, -0.001 rounds to -0.0, which compares equal to 0.0 and is replaced by
    // positive zero.
    if (rounded == 0.0) rounded = 0.0;  // no "-0,00"
    return locale.toString(rounded, 'f', decimals_);
}

void NumEdit::SetValue(double value) {
    accepted_ = value;
    SetText(FormatValue(value));
}

void NumEdit::SetDecimals(int decimals) {
    // Read before decimals_ changes. The value comes from the text, so digits rounded off do not
    // come back: 1,25 cut to 1 decimal is 1,3, and returning to 2 gives 1,30.
    const double value = Value();
    decimals_ = std::max(0, decimals);
    SetValue(value);
}

void NumEdit::SetThousands(bool show) {
    const double value = Value();
    thousands_ = show;
    SetValue(value);
}

void NumEdit::SetAlignment(enum Alignment alignment) {
    alignment_ = alignment;
    Qt::Alignment a = Qt::AlignVCenter;
    switch (alignment) {
        case Alignment::taLeftJustify:
            a |= Qt::AlignLeft;
            break;
        case Alignment::taRightJustify:
            a |= Qt::AlignRight;
            break;
        case Alignment::taCenter:
            a |= Qt::AlignHCenter;
            break;
    }
    LineEdit()->setAlignment(a);
}

bool NumEdit::FilterChar(QChar& ch) const {
    if (ch.isDigit()) return true;
    if (ch == QLatin1Char('-'))
        return !Text().contains(QLatin1Char('-')) || LineEdit()->hasSelectedText();
    if (ch == QLatin1Char('.') || ch == QLatin1Char(',')) {
        if (decimals_ == 0) return false;
        // A second comma is let in only when the selection it replaces holds the first one.
        if (Text().contains(QLatin1Char(',')) &&
            !LineEdit()->selectedText().contains(QLatin1Char(',')))
            return false;
        ch = QLatin1Char(',');  // the decimal key types the decimal comma
        return true;
    }
    return false;
}

void NumEdit::FocusLeaving() {
    CheckText();
    SetValue(Value());
}

// ---------------------------------------------------------------------------------------------

DateEdit::DateEdit(Component* owner) : Edit(owner) {
    LineEdit()->setInputMask(QStringLiteral("99/99/9999;_"));
    SetBounds(0, 0, 90, 21);
}

QDate DateEdit::TypedDate() const {
    return QDate::fromString(Text(), QStringLiteral("dd/MM/yyyy"));
}

// A blank edit gives a null date. "31/02/2024" gives accepted_, while CheckText throws for it.
QDate DateEdit::DateValue() const {
    if (IsEmpty()) return QDate();
    const QDate typed = TypedDate();
    return typed.isValid() ? typed : accepted_;
}

double DateEdit::Date() const {
    return DateToDays(DateValue());
}

bool DateEdit::IsEmpty() const {
    QString digits = Text();
    // The mask leaves its slashes in the text of an empty edit, so they must not count as input.
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return digits.isEmpty();
}

void DateEdit::CheckText() const {
    if (!IsEmpty() && !TypedDate().isValid())
        throw core::EConvertError(QStringLiteral("'%1' is not a valid date").arg(Text()));
}

void DateEdit::UserEdited() {
    if (IsEmpty()) {
        accepted_ = QDate();
    } else if (const QDate typed = TypedDate(); typed.isValid()) {
        accepted_ = typed;
    }
}

void DateEdit::FocusLeaving() {
    CheckText();
}

void DateEdit::SetDateValue(const QDate& date) {
    accepted_ = date;
    SetText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void DateEdit::SetDate(double days) {
    // 0 stands for no date and blanks the edit, matching DateToDays.
    if (days == 0.0) {
        SetDateValue(QDate());
    } else {
        SetDateValue(DaysToDate(days));
    }
}

// ---------------------------------------------------------------------------------------------

TimeEdit::TimeEdit(Component* owner, bool showSeconds) : Edit(owner), showSeconds_(showSeconds) {
    LineEdit()->setInputMask(showSeconds ? QStringLiteral("99:99:99;_")
                                         : QStringLiteral("99:99;_"));
    SetBounds(0, 0, 60, 21);
}

QString TimeEdit::Format() const {
    return showSeconds_ ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
}

QTime TimeEdit::TypedTime() const {
    return QTime::fromString(Text(), Format());
}

bool TimeEdit::IsEmpty() const {
    QString digits = Text();
    digits.remove(QLatin1Char(':')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return digits.isEmpty();
}

QTime TimeEdit::TimeValue() const {
    if (IsEmpty()) return QTime();
    const QTime typed = TypedTime();
    return typed.isValid() ? typed : accepted_;
}

double TimeEdit::Time() const {
    const QTime time = TimeValue();
    // 06:00 is 21,600,000 of 86,400,000 ms, so 0.25. No time gives 0.0, as midnight does.
    return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

void TimeEdit::CheckText() const {
    if (!IsEmpty() && !TypedTime().isValid())
        throw core::EConvertError(QStringLiteral("'%1' is not a valid time").arg(Text()));
}

void TimeEdit::UserEdited() {
    if (IsEmpty()) {
        accepted_ = QTime();
    } else if (const QTime typed = TypedTime(); typed.isValid()) {
        accepted_ = typed;
    }
}

void TimeEdit::FocusLeaving() {
    CheckText();
}

void TimeEdit::SetTimeValue(const QTime& time) {
    accepted_ = time;
    SetText(time.isValid() ? time.toString(Format()) : QString());
}

void TimeEdit::SetTime(double fraction) {
    // Keeps only the time of day: 1.25 gives 0.25, or 06:00. The remainder below turns a fraction
    // that rounds up to a full day, 86,400,000 ms, into 00:00; without it the QTime would be
    // invalid. Unlike in SetDate, 0 is a real value here.
    const double dayFraction = fraction - std::floor(fraction);
    SetTimeValue(QTime::fromMSecsSinceStartOfDay(
        static_cast<int>(std::lround(dayFraction * 86400000.0)) % 86400000));
}

}  // namespace platform::ui
