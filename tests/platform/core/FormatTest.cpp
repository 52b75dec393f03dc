/*
 * Checks the printf-like Format routine, which fills specifiers in a text from a list of Variants.
 * One table covers width, precision, argument index and the number styles; the other covers
 * arguments that do not fit, which must raise EConvertError instead of being converted.
 */
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

#include <gtest/gtest.h>

using namespace platform::core;

namespace {

// Precision depends on the specifier: least digits for %d and %x, with the sign not counted (-42
// under %.4d is -0042), decimals for %f, %n and %m, and greatest length for %s. Indexes such as
// %1:s count from zero, and %*d takes its width from the list, so 5 and 7 give four blanks and a
// 7.
TEST(Format, Specifiers) {
    const struct {
        const char16_t* format;
        std::vector<Variant> args;
        const char16_t* expected;
    } cases[] = {
        {u"Valor unitário não pode ser menor que %.4F !",
         {12.5},
         u"Valor unitário não pode ser menor que 12,5000 !"},
        {u"(R$ %.4F )", {1234.56789}, u"(R$ 1234,5679 )"},
        {u"|%8d|", {263}, u"|     263|"},
        {u"|%-8d|", {263}, u"|263     |"},
        {u"%.5d", {42}, u"00042"},
        {u"%d", {-42}, u"-42"},
        {u"%.4d", {-42}, u"-0042"},
        {u"%d", {qint64(-9223372036854775807LL - 1)}, u"-9223372036854775808"},
        {u"Linha %d, Coluna %d", {12, 140}, u"Linha 12, Coluna 140"},
        {u"%n", {1234567.891}, u"1.234.567,89"},
        {u"%.0n", {1234.5}, u"1.235"},
        {u"%m", {-1500}, u"-R$ 1.500,00"},
        {u"%f", {2}, u"2,00"},
        {u"%g", {0.5}, u"0,5"},
        {u"%e", {1234.5}, u"1,23450000000000E+003"},
        {u"%x", {255}, u"FF"},
        {u"%.4x", {255}, u"00FF"},
        {u"%s e %s", {"um", 2}, u"um e 2"},
        {u"%.2s", {"abcdef"}, u"ab"},
        {u"%1:s %0:s", {"a", "b"}, u"b a"},
        {u"%*d", {5, 7}, u"    7"},
        {u"100%%", {}, u"100%"},
        {u"%s", {Variant::Null()}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.format).toStdString());
        // The routine takes an initializer list; the table keeps vectors, so expand by size.
        QString result;
        const auto& a = c.args;
        // The default branch passes just two arguments, so a row with three needs a case of its
        // own.
        switch (a.size()) {
            case 0:
                result = Format(QString::fromUtf16(c.format), {});
                break;
            case 1:
                result = Format(QString::fromUtf16(c.format), {a[0]});
                break;
            default:
                result = Format(QString::fromUtf16(c.format), {a[0], a[1]});
                break;
        }
        EXPECT_EQ(result, QString::fromUtf16(c.expected));
    }
}

// Nothing is coerced: %d refuses 2.5 and also the text "7". Too few arguments, an unknown letter
// and a lone % end in the same error, which quotes the whole format.
TEST(Format, WrongArgumentsRaise) {
    const struct {
        const char* format;
        Variant arg;
    } cases[] = {
        {"%d", Variant(2.5)},  {"%d", Variant("7")}, {"%f", Variant("x")},
        {"%d %d", Variant(1)}, {"%q", Variant(1)},   {"%", Variant(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        try {
            Format(QString::fromUtf8(c.format), {c.arg});
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Format '%1' invalid or incompatible with argument")
                          .arg(QString::fromUtf8(c.format)));
        }
    }
}

}  // namespace
