/*
 * Pins the exact results of small text, rounding and date helpers, including how they treat
 * blanks, negative counts and halves. The text tests build their actual values while filling a
 * table and pass it to one shared loop, which reports a failing row by its title and goes on.
 * Rounding uses its own table of doubles, and the month and date tests check values directly.
 */
#include "frame/routines/Rotinas.h"

#include <gtest/gtest.h>

using namespace frame;

namespace {
struct TextCase {
    const char* name;
    QString actual;
    QString expected;
};

// The helpers under test have already run when this is called, so an exception from one of them
// ends the test before any row is compared.
void expectAll(const std::vector<TextCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}
}  // namespace

TEST(Rotinas, TrimmingAndDigits) {
    expectAll({
        {"digits among separators", SoNumeros("12.345.678/0001-90"), "12345678000190"},
        {"no digits", SoNumeros("abc-/"), ""},
        {"only blanks", TiraBrancos("   "), ""},
        {"blanks around", TiraBrancos("   x  "), "x"},
        {"tabs are not blanks", TiraBrancos("\tx\n"), "\tx\n"},
        {"right only", TiraBrancosDireita("  a  "), "  a"},
        {"left only", TiraBrancosEsquerda("  a  "), "a  "},
    });
}

// The padding is worked out from the length before trimming: " 12 " has four characters, so width
// 6 adds two blanks, and the trimmed "12" after them gives "  12", shorter than the width asked
// for. Zero or negative repeat counts give an empty text.
TEST(Rotinas, RightAlignAndRepeat) {
    expectAll({
        {"pads to width", CompletaEsquerda("12", 6), "    12"},
        {"pad counts untrimmed length", CompletaEsquerda(" 12 ", 6), "  12"},
        {"longer text is not cut", CompletaEsquerda("1234567", 3), "1234567"},
        {"repeat char", RepeteCaractere('-', 3), "---"},
        {"repeat char zero", RepeteCaractere('-', 0), ""},
        {"repeat char negative", RepeteCaractere('-', -2), ""},
        {"repeat text", RepeteTexto("ab", 2), "abab"},
        {"repeat text negative", RepeteTexto("ab", -1), ""},
    });
}

// "a b c" needs three more blanks to reach 8. One pass widens both gaps by one, and the single
// blank left over goes to the last gap. Text without a blank can't be widened, and text that is
// too long is cut to the width.
TEST(Rotinas, JustifyWidensGapsLeftToRightThenTheLastGap) {
    expectAll({
        {"one pass then last gap", JustificaTexto("a b c", 8), "a  b   c"},
        {"single gap takes all", JustificaTexto("a b", 6), "a    b"},
        {"no blank unchanged", JustificaTexto("abc", 5), "abc"},
        {"longer is cut", JustificaTexto("abcdef", 4), "abcd"},
        {"exact width unchanged", JustificaTexto("ab cd", 5), "ab cd"},
    });
}

TEST(Rotinas, MonthNames) {
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(3), QString::fromUtf8("Março"));
    EXPECT_EQ(NomeMes(12), "Dezembro");
    // Months count from 1, and a number past December throws instead of returning an empty name.
    EXPECT_THROW(NomeMes(13), std::out_of_range);
}

TEST(Rotinas, RoundingHalvesToEven) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. This differs from
    // ArredondaMoeda, which rounds halves away from zero.
    const Case cases[] = {{2.5, 0, 2.0}, {3.5, 0, 4.0}, {-2.5, 0, -2.0},
                          {1.125, 2, 1.12}, {1.135, 2, 1.14}, {1234.5678, 3, 1234.568}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(ArredondaCasas(c.value, c.decimals), c.expected);
    }
}

TEST(Rotinas, DatesSplitAndFirstOfMonth) {
    const QDateTime when(QDate(2023, 12, 31), QTime(15, 30, 5, 250));
    EXPECT_EQ(PrimeiroDiaMes(when), QDateTime(QDate(2023, 12, 1), QTime(0, 0)));
    const PartesDataHora p = DecompoeDataHora(when);
    EXPECT_EQ(p.ano, 2023);
    EXPECT_EQ(p.mes, 12);
    EXPECT_EQ(p.dia, 31);
    EXPECT_EQ(p.hora, 15);
    EXPECT_EQ(p.minuto, 30);
    EXPECT_EQ(p.segundo, 5);
    EXPECT_EQ(p.milissegundo, 250);
}
