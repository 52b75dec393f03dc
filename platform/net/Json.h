#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace platform::net {

class JsonValue;

// An object whose members keep the order in which they were read or added (bodies and key
// searches depend on document order). Names may repeat, as in the text read.
class JsonObject {
  public:
    using Member = std::pair<QString, JsonValue>;

    JsonObject();
    JsonObject(std::initializer_list<Member> members);

    void append(const QString& name, JsonValue value);
    // The first member of that name (exact spelling), or nullptr.
    const JsonValue* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }

    const std::vector<Member>& members() const { return members_; }
    qsizetype size() const { return static_cast<qsizetype>(members_.size()); }
    bool isEmpty() const { return members_.empty(); }

  private:
    std::vector<Member> members_;
};

class JsonArray {
  public:
    JsonArray();
    JsonArray(std::initializer_list<JsonValue> items);

    void append(JsonValue value);
    const std::vector<JsonValue>& items() const { return items_; }
    qsizetype size() const { return static_cast<qsizetype>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    const JsonValue& at(qsizetype index) const;

  private:
    std::vector<JsonValue> items_;
};

// A number keeps the text it was read or written with.
struct JsonNumber {
    QString text;
};

class JsonValue {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue();  // null
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(qint64 value);
    JsonValue(double value);
    JsonValue(JsonNumber number);
    JsonValue(const QString& text);
    JsonValue(const char* text);
    JsonValue(JsonArray array);
    JsonValue(JsonObject object);

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isString() const { return type() == Type::String; }
    bool isNumber() const { return type() == Type::Number; }
    bool isObject() const { return type() == Type::Object; }
    bool isArray() const { return type() == Type::Array; }

    bool toBool() const;
    // A string's text, a number's text, "true"/"false", "null"; for an array or object its
    // JSON text.
    QString toText() const;
    // The number (or a string holding one) as a whole number; nothing when it is not one.
    std::optional<qint64> toInteger() const;
    const JsonObject& toObject() const;  // an empty object when it is none
    const JsonArray& toArray() const;    // an empty array when it is none

  private:
    std::variant<std::monostate, bool, JsonNumber, QString, JsonArray, JsonObject> value_;
};

// Reads a JSON text (UTF-8). Nothing when it is not well-formed JSON; `error` then says where.
std::optional<JsonValue> parseJson(const QByteArray& text, QString* error = nullptr);
std::optional<JsonValue> parseJson(const QString& text, QString* error = nullptr);

// Writes compact JSON (no blanks), members in their order, as UTF-8.
QByteArray toJson(const JsonValue& value);
QString toJsonText(const JsonValue& value);

}  // namespace platform::net
