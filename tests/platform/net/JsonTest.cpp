#include "platform/net/Json.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace platform::net {
namespace {

TEST(JsonTest, MembersKeepTheOrderOfTheDocument) {
    const QByteArray text =
        R"({"zeta":1,"alfa":{"y":[1,2.50,-3e2],"b":null,"a":true},"meio":"x","alfa":false})";
    const std::optional<JsonValue> value = parseJson(text);
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->isObject());
    QStringList names;
    for (const auto& [name, member] : value->toObject().members()) names << name;
    EXPECT_EQ(names, (QStringList{"zeta", "alfa", "meio", "alfa"}));
    // Written back as read, numbers with their own text.
    EXPECT_EQ(toJson(*value), text);
    // The first member of a repeated name is found.
    EXPECT_TRUE(value->toObject().find(QStringLiteral("alfa"))->isObject());
}

TEST(JsonTest, ObjectsBuiltInCodeAreWrittenInTheOrderTheyWereFilled) {
    JsonObject shipping;
    shipping.append(QStringLiteral("type"), "Free");
    JsonObject body{{QStringLiteral("Type"), "Asset"},
                    {QStringLiteral("price"), "12345"},
                    {QStringLiteral("shipping"), shipping},
                    {QStringLiteral("count"), 3},
                    {QStringLiteral("ratio"), 0.5},
                    {QStringLiteral("list"), JsonArray{1, "dois", JsonValue()}}};
    EXPECT_EQ(toJson(body),
              QByteArray(R"({"Type":"Asset","price":"12345","shipping":{"type":"Free"},)"
                         R"("count":3,"ratio":0.5,"list":[1,"dois",null]})"));
    EXPECT_EQ(toJson(JsonObject()), QByteArray("{}"));
}

TEST(JsonTest, StringsAreEscapedAndDecoded) {
    const QString text = QStringLiteral("aspas \" barra \\ linha\n tab\t ação \x01 😀");
    const QByteArray written = toJson(JsonValue(text));
    EXPECT_EQ(written,
              QStringLiteral("\"aspas \\\" barra \\\\ linha\\n tab\\t ação \\u0001 😀\"").toUtf8());
    EXPECT_EQ(parseJson(written)->toText(), text);
    EXPECT_EQ(parseJson(QByteArray(R"("\u00e7\u00E3o \ud83d\ude00 \/")"))->toText(),
              QStringLiteral("ção 😀 /"));
}

TEST(JsonTest, MalformedTextIsRefusedWithAReason) {
    const char* cases[] = {"",     "{",           R"({"a":})", R"({"a" 1})",
                           "[1,]", "01",          "1.",        R"("sem fim)",
                           "tru",  R"({"a":1}x)", R"("\x")",   "{\"a\":\"\x01\"}",
                           "-",    R"({1:2})",    "[1 2]"};
    for (const char* c : cases) {
        QString error;
        EXPECT_FALSE(parseJson(QByteArray(c), &error)) << c;
        EXPECT_FALSE(error.isEmpty()) << c;
    }
    // Nesting deeper than the limit is refused rather than exhausting the stack.
    EXPECT_FALSE(parseJson(QByteArray(100000, '[')));
    EXPECT_TRUE(parseJson(QByteArray(200, '[') + QByteArray(200, ']')));
}

TEST(JsonTest, ScalarsReadAsTheirTextAndWholeNumbers) {
    const std::optional<JsonValue> v =
        parseJson(QByteArray(R"({"n":12,"s":"34","f":1.5,"b":true,"z":null,"o":{"k":1}})"));
    ASSERT_TRUE(v);
    const JsonObject& o = v->toObject();
    EXPECT_EQ(o.find("n")->toInteger(), 12);
    EXPECT_EQ(o.find("s")->toInteger(), 34);
    EXPECT_FALSE(o.find("f")->toInteger());
    EXPECT_FALSE(o.find("b")->toInteger());
    EXPECT_EQ(o.find("f")->toText(), QStringLiteral("1.5"));
    EXPECT_EQ(o.find("b")->toText(), QStringLiteral("true"));
    EXPECT_EQ(o.find("z")->toText(), QStringLiteral("null"));
    EXPECT_EQ(o.find("o")->toText(), QStringLiteral(R"({"k":1})"));
    EXPECT_EQ(o.find("missing"), nullptr);
    EXPECT_TRUE(o.find("n")->toObject().isEmpty());
    EXPECT_TRUE(o.find("n")->toArray().isEmpty());
}

}  // namespace
}  // namespace platform::net
