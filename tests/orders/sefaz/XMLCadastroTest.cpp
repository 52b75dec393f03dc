/*
 * Checks four text helpers on literal inputs: one cuts the content of an XML element out of a
 * string, one looks for a substring, one turns character references into characters and one puts
 * the hyphen into a postal code. The calls share no state, so each expectation stands alone.
 */
#include "orders/sefaz/XMLCadastro.h"

#include <gtest/gtest.h>

namespace orders {
namespace {

// The opening tag has to match literally, so a prefix or an attribute makes the lookup miss. A
// miss, an unclosed element and an empty element all give the same empty string.
TEST(XMLCadastroTest, GetValueTagReadsTheFirstLiteralElement) {
    const struct {
        const char* tag;
        const char* xml;
        const char* value;
    } cases[] = {
        {"cStat", "<a><cStat>111</cStat><cStat>112</cStat></a>", "111"},
        {"cStat", "<cStat></cStat>", ""},
        {"cStat", "<ns:cStat>111</ns:cStat>", ""},
        {"cStat", "<cStat versao=\"1\">111</cStat>", ""},
        {"cStat", "<cStat>111", ""},
        {"cStat", "</cStat><cStat>", ""},
        {"IE", "<infCad><IE>123</IE></infCad>", "123"},
        {"infCad", "<infCad><IE>1</IE></infCad><infCad><IE>2</IE></infCad>", "<IE>1</IE>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetValueTag(QString::fromUtf8(c.tag), QString::fromUtf8(c.xml)),
                  QString::fromUtf8(c.value))
            << c.xml;
    }
    EXPECT_TRUE(FindString(QStringLiteral("EXCEPTION"), QStringLiteral("x EXCEPTION y")));
    EXPECT_FALSE(FindString(QStringLiteral("EXCEPTION"), QStringLiteral("x Exception y")));
}

TEST(XMLCadastroTest, CharacterReferencesAndPostalCodes) {
    EXPECT_EQ(
        DecodificaHtml(QStringLiteral("A &amp; B &lt;C&gt; &quot;D&quot; &#231;&#xE3;o &apos;")),
        QStringLiteral("A & B <C> \"D\" ção '"));
    // Text that forms no known reference stays as it is, including a lone ampersand.
    EXPECT_EQ(DecodificaHtml(QStringLiteral("sem &entidade; & solto &#;")),
              QStringLiteral("sem &entidade; & solto &#;"));
    EXPECT_EQ(FormataCep(QStringLiteral("01001000")), QStringLiteral("01001-000"));
    EXPECT_EQ(FormataCep(QString()), QString());
    EXPECT_EQ(FormataCep(QStringLiteral("123")), QStringLiteral("123-"));
}

}  // namespace
}  // namespace orders
