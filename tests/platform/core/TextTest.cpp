/*
 * Pins the string helpers, whose positions count from 1 and whose out-of-range arguments are
 * clamped or ignored rather than raising. Copy, Pos and the trimming and case routines return new
 * values, while Delete and Insert change the string they are given. Accented letters are used
 * throughout to show that counting and case work on characters, not on encoded bytes.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

using namespace platform::core;

namespace {

// An index below 1 is moved to 1 and the count stays whole, so (-5, 2) still yields two
// characters. A count past the end stops at the end, and one of zero or less yields nothing.
TEST(Copy, ClampsLikeTheHostPlatform) {
    const struct {
        qsizetype index, count;
        const char* expected;
    } cases[] = {
        {1, 3, "abc"}, {2, 2, "bc"}, {0, 2, "ab"}, {-5, 2, "ab"}, {4, 10, "def"},   {6, 1, "f"},
        {7, 1, ""},    {100, 1, ""}, {3, 0, ""},   {3, -1, ""},   {1, 6, "abcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "," + std::to_string(c.count));
        EXPECT_EQ(Copy("abcdef", c.index, c.count), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(Copy("", 1, 1), u"");
    EXPECT_EQ(Copy(QStringLiteral("ação"), 2, 2), u"çã");
}

TEST(Pos, OneBasedAndZeroWhenAbsent) {
    EXPECT_EQ(Pos("cd", "abcdcd"), 3);
    // The third argument only says where the search starts; the result still counts from the
    // beginning of the text.
    EXPECT_EQ(Pos("cd", "abcdcd", 4), 5);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("C", "abc"), 0);  // letter case counts
    EXPECT_EQ(Length(QStringLiteral("joão")), 4);
}

// Each step works on the result of the one before, so their order matters. Unlike Copy, Delete
// ignores index 0 instead of moving it to 1, whereas Insert clamps both ways: 99 appends and -3
// prepends.
TEST(DeleteInsert, EditInPlace) {
    QString text = "abcdef";
    Delete(text, 2, 3);
    EXPECT_EQ(text, u"aef");
    Delete(text, 3, 100);
    EXPECT_EQ(text, u"ae");
    Delete(text, 0, 1);
    EXPECT_EQ(text, u"ae");
    Insert("XY", text, 2);
    EXPECT_EQ(text, u"aXYe");
    Insert("!", text, 99);
    EXPECT_EQ(text, u"aXYe!");
    Insert("<", text, -3);
    EXPECT_EQ(text, u"<aXYe!");
}

TEST(Trim, BlanksAndControlCharacters) {
    EXPECT_EQ(Trim(" \t x y \r\n"), u"x y");
    EXPECT_EQ(TrimLeft("  x  "), u"x  ");
    EXPECT_EQ(TrimRight("  x  "), u"  x");
    EXPECT_EQ(Trim("   "), u"");
    EXPECT_EQ(Trim(QStringLiteral("\u00a0x")), u"\u00a0x");  // a no-break space is not a blank
}

TEST(Case, EveryLetterAccentedOnesIncluded) {
    const struct {
        const char16_t* text;
        const char16_t* upper;
    } cases[] = {
        {u"joão", u"JOÃO"},
        {u"açúcar é ótimo", u"AÇÚCAR É ÓTIMO"},
        {u"pão de queijo nº 1", u"PÃO DE QUEIJO Nº 1"},
        {u"ñandú", u"ÑANDÚ"},
        {u"àèìòù âêîôû äëïöü", u"ÀÈÌÒÙ ÂÊÎÔÛ ÄËÏÖÜ"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString upper = QString::fromUtf16(c.upper);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(UpperCase(text), upper);
        EXPECT_EQ(AnsiUpperCase(text), upper);
        EXPECT_EQ(LowerCase(upper), text.toLower());
        EXPECT_EQ(AnsiLowerCase(upper), text.toLower());
    }
    EXPECT_TRUE(SameText(QStringLiteral("JOÃO"), QStringLiteral("joão")));
    // Ignoring case, c sorts before d; by plain character codes "abc" would come after "ABD".
    EXPECT_LT(CompareText("abc", "ABD"), 0);
}

TEST(StringReplace, FirstOrAllExactOrIgnoringCase) {
    const struct {
        TReplaceFlags flags;
        const char* expected;
    } cases[] = {
        {0, "x-b-A-a"},
        {rfReplaceAll, "x-b-A-x"},
        {rfIgnoreCase, "x-b-A-a"},
        {rfReplaceAll | rfIgnoreCase, "x-b-x-x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(StringReplace("a-b-A-a", "a", "x", c.flags), QString::fromUtf8(c.expected));
    }
    // In the table the first match is already lower case, so rfIgnoreCase alone changes nothing
    // there; here the capital A comes first and is the one replaced.
    EXPECT_EQ(StringReplace("A-a", "a", "x", rfIgnoreCase), u"x-a");
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), u"abc");
    EXPECT_EQ(StringReplace("*BDE*SERVER*BDE*", "*BDE*", "", rfReplaceAll), u"SERVER");
}

TEST(QuotedStr, DoublesEmbeddedQuotes) {
    EXPECT_EQ(QuotedStr("O'Hara"), u"'O''Hara'");
    EXPECT_EQ(QuotedStr(""), u"''");
    // The four inner quotes are doubled and two more enclose the text, so SQL reads the whole as
    // one literal.
    EXPECT_EQ(QuotedStr("x' OR '1'='1"), u"'x'' OR ''1''=''1'");
}

TEST(Repeat, StringOfCharLeftRight) {
    EXPECT_EQ(StringOfChar(u'-', 3), u"---");
    EXPECT_EQ(StringOfChar(u'-', -1), u"");
    EXPECT_EQ(LeftStr("abcdef", 2), u"ab");
    EXPECT_EQ(RightStr("abcdef", 2), u"ef");
    EXPECT_EQ(RightStr("abc", 10), u"abc");
}

}  // namespace
