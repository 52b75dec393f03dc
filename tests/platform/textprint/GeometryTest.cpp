/*
 * Checks the arithmetic that turns a character grid into paper measurements, and the font sets
 * that choose the width of a character. Positions and sizes are in points, 72 to the inch, while
 * margins are given in millimetres. A line is 72 / lpi high and a column 72 / cpi wide, and the
 * expected values follow from those two quotients. The font set tests then show which pitch wins
 * when a set holds several styles, or none that sets a pitch.
 */
#include "TestSupport.h"

#include "platform/textprint/FontSet.h"
#include "platform/textprint/PageSetup.h"

#include <gtest/gtest.h>

namespace platform::textprint {
namespace {

TEST(PageSetupTest, LineSpacingAndDefaultPitch) {
    EXPECT_EQ(LinesPerInch(TTamanhoLPP::Seis), 6.0);
    EXPECT_EQ(LinesPerInch(TTamanhoLPP::Oito), 8.0);
    struct Case {
        TFonteTamanhoPadrao pitch;
        double cpi;
    };
    const std::vector<Case> cases{
        {TFonteTamanhoPadrao::S05cpp, 5.0},  {TFonteTamanhoPadrao::S10cpp, 10.0},
        {TFonteTamanhoPadrao::S12cpp, 12.0}, {TFonteTamanhoPadrao::S15cpp, 15.0},
        {TFonteTamanhoPadrao::S17cpp, 17.0}, {TFonteTamanhoPadrao::S20cpp, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cpi);
        EXPECT_EQ(CharactersPerInch(c.pitch), c.cpi);
    }
}

TEST(PageSetupTest, PaperSizeFollowsLinesColumnsAndMargins) {
    struct Case {
        const char* name;
        PageSetup setup;
        double widthPt;
        double heightPt;
    };
    // 136 columns * 72 / 17 = 576 points wide and 44 lines * 72 / 6 = 528 points high.
    PageSetup certificate;  // the certificate form's first printer
    certificate.lines = 44;
    certificate.columns = 136;
    certificate.pitch = TFonteTamanhoPadrao::S17cpp;
    // Line spacing and pitch stay at their defaults, so this case also fixes those at 6 lpi and 10
    // cpi: 92 * 7.2 = 662.4 and 50 * 12 = 600.
    PageSetup second;  // its second printer
    second.lines = 50;
    second.columns = 92;
    PageSetup eightLpi = certificate;
    eightLpi.lines = 68;
    eightLpi.lpp = TTamanhoLPP::Oito;
    // The side margins add up to 25.4 mm, one inch, so the width grows by 72 points; the top
    // margin alone does the same for the height.
    PageSetup withMargins = second;
    withMargins.marginLeftMm = 10;
    withMargins.marginRightMm = 15.4;
    withMargins.marginTopMm = 25.4;
    const std::vector<Case> cases{
        {"44 x 136 at 6 lpi, 17 cpi", certificate, 576.0, 528.0},
        {"50 x 92 at 6 lpi, 10 cpi", second, 662.4, 600.0},
        {"68 lines at 8 lpi", eightLpi, 576.0, 612.0},
        {"margins", withMargins, 662.4 + 72.0, 600.0 + 72.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.setup.PaperSizePt().width(), c.widthPt, 1e-9);
        EXPECT_NEAR(c.setup.PaperSizePt().height(), c.heightPt, 1e-9);
    }
}

TEST(PageSetupTest, LineAndColumnPositions) {
    PageSetup setup;
    setup.lpp = TTamanhoLPP::Oito;
    setup.pitch = TFonteTamanhoPadrao::S20cpp;
    EXPECT_DOUBLE_EQ(setup.LineTopPt(1), 0.0);
    EXPECT_DOUBLE_EQ(setup.LineTopPt(9), 72.0);      // eight lines make an inch
    EXPECT_DOUBLE_EQ(setup.ColumnLeftPt(21), 72.0);  // twenty columns make an inch
    setup.marginTopMm = 25.4;
    setup.marginLeftMm = 12.7;
    EXPECT_DOUBLE_EQ(setup.LineTopPt(1), 72.0);
    EXPECT_DOUBLE_EQ(setup.ColumnLeftPt(1), 36.0);
}

// The result depends on the set and on the printer's default pitch. A set that names a pitch
// ignores the default; expandido halves whatever pitch applies, so with comp17 it gives 17 / 2 =
// 8.5 even on a 10 cpi printer.
TEST(FontSetTest, PitchOfEachFontSet) {
    using T = TTipoFonte;
    struct Case {
        TFonte fonte;
        double defaultCpi;
        double cpi;
    };
    const std::vector<Case> cases{
        {{}, 17.0, 17.0},            // empty set: the default pitch
        {{T::negrito}, 12.0, 12.0},  // style only: the default pitch
        {{T::normal}, 17.0, 10.0},
        {{T::comp12}, 10.0, 12.0},
        {{T::comp15}, 10.0, 15.0},
        {{T::comp17}, 10.0, 17.0},
        {{T::comp20}, 17.0, 20.0},
        {{T::expandido}, 10.0, 5.0},  // expanded default pitch
        {{T::expandido}, 17.0, 8.5},
        {{T::expandido, T::comp17}, 10.0, 8.5},
        {{T::normal, T::comp20}, 10.0, 20.0},  // the most condensed pitch counts
        {{T::negrito, T::normal}, 17.0, 10.0},
    };
    for (const Case& c : cases) {
        // The label carries both inputs, since the same set appears with different defaults.
        SCOPED_TRACE(c.fonte.ToString().toStdString() + " on " + std::to_string(c.defaultCpi));
        EXPECT_DOUBLE_EQ(CharactersPerInch(c.fonte, c.defaultCpi), c.cpi);
    }
}

TEST(FontSetTest, SetOperationsAndNames) {
    TFonte fonte{TTipoFonte::comp17};
    EXPECT_TRUE(fonte.Contains(TTipoFonte::comp17));
    EXPECT_FALSE(fonte.Contains(TTipoFonte::negrito));
    fonte += TTipoFonte::negrito;
    // The names do not follow the order of insertion: comp17 went in first but is listed second.
    EXPECT_EQ(fonte.ToString(), QStringLiteral("[negrito,comp17]"));
    fonte -= TTipoFonte::comp17;
    EXPECT_EQ(fonte, TFonte{TTipoFonte::negrito});
    fonte -= TTipoFonte::negrito;
    // Removing the last style leaves an empty set, for which the pitch falls back to the printer's
    // default.
    EXPECT_TRUE(fonte.Empty());
    EXPECT_EQ(fonte.ToString(), QStringLiteral("[]"));
}

}  // namespace
}  // namespace platform::textprint
