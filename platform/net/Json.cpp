/*
 * Parses JSON text into a tree of values and writes such a tree back as compact text. Reading is a
 * recursive descent over UTF-8 bytes by a short-lived parser, which appends members and items in
 * the order met. Numbers stay text from end to end, so a value read and written again keeps its
 * digits and exponent. Writing recurses in the same way, with the functions adding to one shared
 * output buffer. The typed accessors do not fail on a value of another type but return an empty
 * container, false or nothing.
 */
#include "platform/net/Json.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace platform::net {

namespace {

const JsonObject& emptyObject() {
    static const JsonObject empty;
    return empty;
}

const JsonArray& emptyArray() {
    static const JsonArray empty;
    return empty;
}

// Nesting deeper than this is refused, so that no text can exhaust the stack.
constexpr int kMaxDepth = 256;

// The parse functions share one cursor, pos_, and expect it on the first character of their
// construct; on success they leave it just past the end. A failure returns nothing up through the
// callers, and the cursor stays where reading stopped, for the message.
class Parser {
  public:
    explicit Parser(const QByteArray& text) : text_(text) {}

    std::optional<JsonValue> parseDocument(QString* error) {
        skipBlanks();
        std::optional<JsonValue> value = parseValue(0);
        if (value) {
            skipBlanks();
            if (pos_ != text_.size()) value = fail("unexpected text after the value");
        }
        if (!value && error) *error = QStringLiteral("%1 at offset %2").arg(error_).arg(pos_);
        return value;
    }

  private:
    // Keeps the first message, so a caller that fails in turn cannot hide the original cause.
    std::optional<JsonValue> fail(const char* what) {
        if (error_.isEmpty()) error_ = QString::fromLatin1(what);
        return std::nullopt;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The zero byte returned at the end matches no expected character, so callers can compare
    // without testing for the end first.
    char peek() const { return atEnd() ? '\0' : text_.at(pos_); }

    void skipBlanks() {
        while (!atEnd()) {
            const char c = text_.at(pos_);
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    // Matches a prefix only: for "truest" it consumes "true", and the caller then refuses the "st"
    // that follows.
    bool consumeWord(const char* word) {
        const QByteArray w(word);
        if (text_.mid(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    // Picks the parser from the first character; whatever fits no other case goes to parseNumber,
    // which reports "value expected" for a stray character or the end of the text. The depth
    // counts enclosing containers: the outermost value is at 0, and a value inside 257 arrays is
    // at 257 and refused.
    std::optional<JsonValue> parseValue(int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        switch (peek()) {
            case '{':
                return parseObject(depth);
            case '[':
                return parseArray(depth);
            case '"': {
                std::optional<QString> s = parseString();
                if (!s) return std::nullopt;
                return JsonValue(*s);
            }
            case 't':
                if (consumeWord("true")) return JsonValue(true);
                return fail("invalid literal");
            case 'f':
                if (consumeWord("false")) return JsonValue(false);
                return fail("invalid literal");
            case 'n':
                if (consumeWord("null")) return JsonValue();
                return fail("invalid literal");
            default:
                return parseNumber();
        }
    }

    std::optional<JsonValue> parseObject(int depth) {
        ++pos_;  // {
        JsonObject object;
        skipBlanks();
        if (peek() == '}') {
            ++pos_;
            return JsonValue(std::move(object));
        }
        while (true) {
            skipBlanks();
            if (peek() != '"') return fail("member name expected");
            std::optional<QString> name = parseString();
            if (!name) return std::nullopt;
            skipBlanks();
            if (peek() != ':') return fail("':' expected");
            ++pos_;
            skipBlanks();
            std::optional<JsonValue> value = parseValue(depth + 1);
            if (!value) return std::nullopt;
            object.append(*name, std::move(*value));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == '}') {
                ++pos_;
                return JsonValue(std::move(object));
            }
            return fail("',' or '}' expected");
        }
    }

    std::optional<JsonValue> parseArray(int depth) {
        ++pos_;  // [
        JsonArray array;
        skipBlanks();
        if (peek() == ']') {
            ++pos_;
            return JsonValue(std::move(array));
        }
        while (true) {
            skipBlanks();
            // A ']' right after a comma reaches parseNumber and fails there, so [1,] is refused.
            std::optional<JsonValue> value = parseValue(depth + 1);
            if (!value) return std::nullopt;
            array.append(std::move(*value));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == ']') {
                ++pos_;
                return JsonValue(std::move(array));
            }
            return fail("',' or ']' expected");
        }
    }

    std::optional<int> hex4() {
        if (pos_ + 4 > text_.size()) return std::nullopt;
        bool ok = false;
        const int value = text_.mid(pos_, 4).toInt(&ok, 16);
        if (!ok) return std::nullopt;
        // toInt also accepts a sign or a 0x prefix, so "+12F" or "0x1F" would pass without this
        // digit check.
        for (qsizetype i = pos_; i < pos_ + 4; ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(text_.at(i)))) return std::nullopt;
        }
        pos_ += 4;
        return value;
    }

    // Collects plain bytes in raw and decodes them in runs, because a character may span several
    // UTF-8 bytes and cannot be decoded byte by byte.
    std::optional<QString> parseString() {
        ++pos_;  // opening quote
        QByteArray raw;
        QString result;
        auto flush = [&] {
            result += QString::fromUtf8(raw);
            raw.clear();
        };
        while (true) {
            if (atEnd()) {
                fail("unterminated string");
                return std::nullopt;
            }
            const char c = text_.at(pos_++);
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in string");
                return std::nullopt;
            }
            if (c != '\\') {
                raw.append(c);
                continue;
            }
            if (atEnd()) {
                fail("unterminated escape");
                return std::nullopt;
            }
            const char e = text_.at(pos_++);
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    raw.append(e);
                    break;
                case 'b':
                    raw.append('\b');
                    break;
                case 'f':
                    raw.append('\f');
                    break;
                case 'n':
                    raw.append('\n');
                    break;
                case 'r':
                    raw.append('\r');
                    break;
                case 't':
                    raw.append('\t');
                    break;
                case 'u': {
                    std::optional<int> unit = hex4();
                    if (!unit) {
                        fail("invalid \\u escape");
                        return std::nullopt;
                    }
                    flush();
                    result.append(QChar(static_cast<char16_t>(*unit)));
                    break;
                }
                default:
                    fail("invalid escape");
                    return std::nullopt;
            }
        }
        flush();
        return result;
    }

    // Checks the JSON grammar but converts nothing, so 1.50 and integers beyond 64 bits keep their
    // exact text.
    std::optional<JsonValue> parseNumber() {
        const qsizetype start = pos_;
        auto digits = [this] {
            const qsizetype from = pos_;
            while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
            return pos_ - from;
        };
        if (peek() == '-') ++pos_;
        // A leading zero must stand alone: in 012 the number ends after the 0, and the caller
        // refuses the 12.
        if (peek() == '0') {
            ++pos_;
        } else if (digits() == 0) {
            return fail("value expected");
        }
        if (peek() == '.') {
            ++pos_;
            if (digits() == 0) return fail("digits expected after '.'");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (digits() == 0) return fail("digits expected in exponent");
        }
        return JsonValue(JsonNumber{QString::fromLatin1(text_.mid(start, pos_ - start))});
    }

    // Refers to the caller's bytes, which must outlive the parser.
    const QByteArray& text_;
    qsizetype pos_ = 0;
    QString error_;
};

void writeString(const QString& text, QByteArray& out) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped.append(QLatin1Char('"'));
    for (const QChar ch : text) {
        switch (ch.unicode()) {
            case u'"':
                escaped.append(QLatin1String("\\\""));
                break;
            case u'\\':
                escaped.append(QLatin1String("\\\\"));
                break;
            case u'\n':
                escaped.append(QLatin1String("\\n"));
                break;
            case u'\r':
                escaped.append(QLatin1String("\\r"));
                break;
            case u'\t':
                escaped.append(QLatin1String("\\t"));
                break;
            case u'\b':
                escaped.append(QLatin1String("\\b"));
                break;
            case u'\f':
                escaped.append(QLatin1String("\\f"));
                break;
            default:
                if (ch.unicode() < 0x20) {
                    escaped.append(
                        QStringLiteral("\\u%1").arg(int(ch.unicode()), 4, 16, QLatin1Char('0')));
                } else {
                    escaped.append(ch);
                }
        }
    }
    escaped.append(QLatin1Char('"'));
    out.append(escaped.toUtf8());
}

void writeValue(const JsonValue& value, QByteArray& out);

void writeObject(const JsonObject& object, QByteArray& out) {
    out.append('{');
    bool first = true;
    for (const auto& [name, member] : object.members()) {
        if (!first) out.append(',');
        first = false;
        writeString(name, out);
        out.append(':');
        writeValue(member, out);
    }
    out.append('}');
}

void writeArray(const JsonArray& array, QByteArray& out) {
    out.append('[');
    bool first = true;
    for (const JsonValue& item : array.items()) {
        if (!first) out.append(',');
        first = false;
        writeValue(item, out);
    }
    out.append(']');
}

void writeValue(const JsonValue& value, QByteArray& out) {
    switch (value.type()) {
        case JsonValue::Type::Null:
            out.append("null");
            return;
        case JsonValue::Type::Bool:
            out.append(value.toBool() ? "true" : "false");
            return;
        case JsonValue::Type::Number:
            // The stored text goes out unchanged, so whoever builds a JsonNumber directly must
            // give it valid JSON number text.
            out.append(value.toText().toLatin1());
            return;
        case JsonValue::Type::String:
            writeString(value.toText(), out);
            return;
        case JsonValue::Type::Array:
            writeArray(value.toArray(), out);
            return;
        case JsonValue::Type::Object:
            writeObject(value.toObject(), out);
            return;
    }
}

// JSON has no infinity or NaN, so these become null. Whole values below 9.0e15 lie within the
// range a double holds exactly and are written without point or exponent: 3.0 gives "3". Others
// get 17 significant digits, enough to read back the same double, so 0.1 gives
// "0.10000000000000001".
QString numberText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("null");
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', std::numeric_limits<double>::max_digits10);
}

}  // namespace

JsonObject::JsonObject() = default;
JsonObject::JsonObject(std::initializer_list<Member> members) : members_(members) {}

void JsonObject::append(const QString& name, JsonValue value) {
    members_.emplace_back(name, std::move(value));
}

// Searches in order, so the first of several equal names wins. The pointer refers into the member
// list and must not be kept once the object is changed or destroyed.
const JsonValue* JsonObject::find(const QString& name) const {
    for (const auto& member : members_) {
        if (member.first == name) return &member.second;
    }
    return nullptr;
}

JsonArray::JsonArray() = default;
JsonArray::JsonArray(std::initializer_list<JsonValue> items) : items_(items) {}

void JsonArray::append(JsonValue value) {
    items_.push_back(std::move(value));
}

const JsonValue& JsonArray::at(qsizetype index) const {
    static const JsonValue null;
    if (index < 0 || index >= size()) return null;
    return items_[static_cast<size_t>(index)];
}

JsonValue::JsonValue() = default;
JsonValue::JsonValue(bool value) : value_(value) {}
JsonValue::JsonValue(int value) : value_(JsonNumber{QString::number(value)}) {}
JsonValue::JsonValue(qint64 value) : value_(JsonNumber{QString::number(value)}) {}
JsonValue::JsonValue(double value) : value_(JsonNumber{numberText(value)}) {}
JsonValue::JsonValue(JsonNumber number) : value_(std::move(number)) {}
JsonValue::JsonValue(const QString& text) : value_(text) {}
// Without this overload a string literal would turn into a bool, since the language prefers that
// conversion to building a QString.
JsonValue::JsonValue(const char* text) : value_(QString::fromUtf8(text)) {}
JsonValue::JsonValue(JsonArray array) : value_(std::move(array)) {}
JsonValue::JsonValue(JsonObject object) : value_(std::move(object)) {}

// Relies on the variant's alternatives standing in the same order as the Type enumerators: index 2
// is both JsonNumber and Type::Number. Change the two together.
JsonValue::Type JsonValue::type() const {
    return static_cast<Type>(value_.index());
}

bool JsonValue::toBool() const {
    if (const bool* b = std::get_if<bool>(&value_)) return *b;
    return false;
}

QString JsonValue::toText() const {
    switch (type()) {
        case Type::Null:
            return QStringLiteral("null");
        case Type::Bool:
            return toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case Type::Number:
            return std::get<JsonNumber>(value_).text;
        case Type::String:
            return std::get<QString>(value_);
        case Type::Array:
        case Type::Object:
            // This does not loop: the writer calls toText only for numbers and strings.
            return toJsonText(*this);
    }
    return {};
}

// Goes through the text, so " 42 " in a string gives 42, while "1.0", "1e3" and values beyond 64
// bits give nothing.
std::optional<qint64> JsonValue::toInteger() const {
    if (type() != Type::Number && type() != Type::String) return std::nullopt;
    const QString text = toText().trimmed();
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok) return whole;
    return std::nullopt;
}

// The reference points into this value, or to a static empty object when the type differs, so it
// must not outlive the value.
const JsonObject& JsonValue::toObject() const {
    if (const JsonObject* o = std::get_if<JsonObject>(&value_)) return *o;
    return emptyObject();
}

const JsonArray& JsonValue::toArray() const {
    if (const JsonArray* a = std::get_if<JsonArray>(&value_)) return *a;
    return emptyArray();
}

std::optional<JsonValue> parseJson(const QByteArray& text, QString* error) {
    return Parser(text).parseDocument(error);
}

// An error offset counts bytes of the UTF-8 form here too, so it can exceed the position in the
// QString.
std::optional<JsonValue> parseJson(const QString& text, QString* error) {
    return parseJson(text.toUtf8(), error);
}

QByteArray toJson(const JsonValue& value) {
    QByteArray out;
    writeValue(value, out);
    return out;
}

QString toJsonText(const JsonValue& value) {
    return QString::fromUtf8(toJson(value));
}

}  // namespace platform::net
