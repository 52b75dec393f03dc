#include "platform/core/Format.h"

#include "platform/core/Exception.h"
#include "platform/core/FormatFloat.h"

#include <vector>

namespace platform::core {

namespace {

class Formatter {
  public:
    Formatter(const QString& format, std::initializer_list<Variant> args,
              const FormatSettings& settings)
        : format_(format), args_(args), settings_(settings) {}

    QString run() {
        QString out;
        const auto n = format_.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = format_[i++];
            if (c != u'%') {
                out += c;
                continue;
            }
            if (i < n && format_[i] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            out += specifier(i);
        }
        return out;
    }

  private:
    [[noreturn]] void fail() const {
        throw EConvertError(
            QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format_));
    }

    const Variant& nextArg() {
        // Also catches an index prefix beyond the list, since specifier stores it in next_
        // unchecked.
        if (next_ >= args_.size()) fail();
        return args_[next_++];
    }

    // Digits at i, or '*' taking the next argument; -1 when neither.
    int number(qsizetype& i) {
        if (i < format_.size() && format_[i] == u'*') {
            ++i;
            const Variant& arg = nextArg();
            // A Boolean counts as ordinal in a Variant, so it has to be refused by name here, as
            // in convert.
            if (!arg.IsOrdinal() || arg.Type() == VarType::Boolean) fail();
            return static_cast<int>(arg.AsInt64());
        }
        // -1 tells "no number given" from an explicit 0. As a width it is never larger than the
        // text, so no padding follows.
        int value = -1;
        while (i < format_.size() && format_[i].unicode() >= u'0' && format_[i].unicode() <= u'9') {
            value = (value < 0 ? 0 : value * 10) + (format_[i].unicode() - u'0');
            // Checked after every digit, so value cannot overflow however long the digit run is.
            if (value > 100000) fail();
            ++i;
        }
        return value;
    }

    QString specifier(qsizetype& i) {
        const auto n = format_.size();
        // An argument index "n:" first.
        qsizetype j = i;
        // Looks ahead with j and leaves i alone, because the digits may be a width: "%12d" has no
        // colon after 12, so number reads them again.
        int index = 0;
        while (j < n && format_[j].unicode() >= u'0' && format_[j].unicode() <= u'9' &&
               index < 100000)
            index = index * 10 + (format_[j++].unicode() - u'0');
        if (j > i && j < n && format_[j] == u':') {
            // Later specifiers go on from here: "%1:s %s" takes arguments 1 and 2, counted from 0.
            next_ = static_cast<std::size_t>(index);
            i = j + 1;
        }
        bool left = false;
        if (i < n && format_[i] == u'-') {
            left = true;
            ++i;
        }
        int width = number(i);
        int precision = -1;
        if (i < n && format_[i] == u'.') {
            ++i;
            precision = number(i);
            // A point without digits, or a negative value from '*', means 0: "%.f" shows no
            // decimals.
            if (precision < 0) precision = 0;
        }
        // Reached when the pattern ends inside a specifier, for example with a lone "%" at the
        // end.
        if (i >= n) fail();
        const QChar type = format_[i++].toLower();
        QString text = convert(type, precision);
        // Width is a minimum; longer text is not cut.
        if (width > text.size())
            text = left ? text.leftJustified(width, u' ') : text.rightJustified(width, u' ');
        return text;
    }

    QString convert(QChar type, int precision) {
        // Taken after any '*' arguments, so "%*.*f" expects width, precision and value in that
        // order.
        const Variant& arg = nextArg();
        const bool integral = arg.IsOrdinal() && arg.Type() != VarType::Boolean;
        const bool numeric = arg.IsNumeric() || arg.Type() == VarType::Date;
        switch (type.unicode()) {
            case u'd':
            case u'u': {
                if (!integral) fail();
                qint64 value = arg.AsInt64();
                // Negative values show their low 32 bits: -1 prints as 4294967295.
                if (type == u'u' && value < 0) value &= 0xFFFFFFFFLL;
                QString digits = QString::number(value);
                const bool negative = digits.startsWith(u'-');
                // The sign is set aside so that precision counts digits alone and zeros go after
                // it: "%.3d" of -5 gives "-005".
                if (negative) digits.remove(0, 1);
                if (precision > digits.size()) digits = digits.rightJustified(precision, u'0');
                return negative ? QLatin1Char('-') + digits : digits;
            }
            case u'x': {
                if (!integral) fail();
                // Negative values appear as 64-bit two's complement, unlike 'u': -1 gives sixteen
                // F digits.
                QString digits = QString::number(static_cast<quint64>(arg.AsInt64()), 16).toUpper();
                if (precision > digits.size()) digits = digits.rightJustified(precision, u'0');
                return digits;
            }
            case u'f':
            case u'n':
            case u'm': {
                if (!numeric) fail();
                int decimals =
                    precision >= 0 ? precision : (type == u'm' ? settings_.CurrencyDecimals : 2);
                TFloatFormat kind = type == u'f'   ? TFloatFormat::ffFixed
                                    : type == u'n' ? TFloatFormat::ffNumber
                                                   : TFloatFormat::ffCurrency;
                return FloatToStrF(arg.AsFloat(), kind, 15, decimals, settings_);
            }
            case u'e':
                if (!numeric) fail();
                return FloatToStrF(arg.AsFloat(), TFloatFormat::ffExponent,
                                   precision >= 0 ? precision : 15, 3, settings_);
            case u'g':
                if (!numeric) fail();
                return FloatToStrF(arg.AsFloat(), TFloatFormat::ffGeneral,
                                   precision >= 0 ? precision : 15, 0, settings_);
            case u's': {
                QString text = VarToStr(arg);
                return precision >= 0 ? text.left(precision) : text;
            }
            default:
                fail();
        }
    }

    // The pattern and settings are held by reference, so both must outlive the Formatter; the
    // arguments are copied into a vector for access by index.
    const QString& format_;
    std::vector<Variant> args_;
    const FormatSettings& settings_;
    std::size_t next_ = 0;
};

}  // namespace

QString Format(const QString& format, std::initializer_list<Variant> args,
               const FormatSettings& settings) {
    return Formatter(format, args, settings).run();
}

}  // namespace platform::core
