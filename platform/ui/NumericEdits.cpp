#include "platform/ui/NumericEdits.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace platform::ui {

namespace {
const QDate kDayZero(1899, 12, 30);
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
}  // namespace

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
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.isEmpty() || plain == QLatin1String("-")) {
        if (ok) *ok = true;
        return 0.0;
    }
    bool parsed = false;
    const double value = plain.toDouble(&parsed);
    if (ok) *ok = parsed;
    return parsed ? value : 0.0;
}

double NumEdit::Value() const {
    return ParseValue(Text());
}

QString NumEdit::FormatValue(double value) const {
    QLocale locale = kBrazil;
    locale.setNumberOptions(thousands_ ? QLocale::DefaultNumberOptions
                                       : QLocale::OmitGroupSeparator);
    const double scale = std::pow(10.0, decimals_);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0) rounded = 0.0;  // no "-0,00"
    return locale.toString(rounded, 'f', decimals_);
}

void NumEdit::SetValue(double value) {
    SetText(FormatValue(value));
}

void NumEdit::SetDecimals(int decimals) {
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
        if (Text().contains(QLatin1Char(',')) &&
            !LineEdit()->selectedText().contains(QLatin1Char(',')))
            return false;
        ch = QLatin1Char(',');  // the decimal key types the decimal comma
        return true;
    }
    return false;
}

void NumEdit::FocusLeaving() {
    SetValue(Value());
}

// ---------------------------------------------------------------------------------------------

DateEdit::DateEdit(Component* owner) : Edit(owner) {
    LineEdit()->setInputMask(QStringLiteral("99/99/9999;_"));
    SetBounds(0, 0, 90, 21);
}

QDate DateEdit::DateValue() const {
    return QDate::fromString(Text(), QStringLiteral("dd/MM/yyyy"));
}

double DateEdit::Date() const {
    return DateToDays(DateValue());
}

bool DateEdit::IsEmpty() const {
    QString digits = Text();
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return digits.isEmpty();
}

void DateEdit::SetDateValue(const QDate& date) {
    SetText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void DateEdit::SetDate(double days) {
    if (days == 0.0) {
        SetText(QString());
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

QTime TimeEdit::TimeValue() const {
    return QTime::fromString(Text(),
                             showSeconds_ ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

double TimeEdit::Time() const {
    const QTime time = TimeValue();
    return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

void TimeEdit::SetTimeValue(const QTime& time) {
    SetText(time.isValid()
                ? time.toString(showSeconds_ ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"))
                : QString());
}

void TimeEdit::SetTime(double fraction) {
    const double dayFraction = fraction - std::floor(fraction);
    SetTimeValue(QTime::fromMSecsSinceStartOfDay(
        static_cast<int>(std::lround(dayFraction * 86400000.0)) % 86400000));
}

}  // namespace platform::ui
