#pragma once

// Page geometry of a text printer: lines per page, columns per line, line spacing and the
// default character pitch, plus paper margins. Positions on paper follow from it: line l
// occupies the band starting (l - 1) / lpi inch below the top margin and column c starts
// (c - 1) / cpi inch right of the left margin, cpi being the default pitch.

#include <QSizeF>

#include <cstdint>

namespace platform::textprint {

// Line spacing: six or eight lines per inch.
enum class TTamanhoLPP : std::uint8_t { Seis, Oito };

// Default character pitch (characters per inch).
enum class TFonteTamanhoPadrao : std::uint8_t { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp, S15cpp };

double LinesPerInch(TTamanhoLPP lpp);
double CharactersPerInch(TFonteTamanhoPadrao pitch);

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

struct PageSetup {
    int lines = 66;
    int columns = 80;
    TTamanhoLPP lpp = TTamanhoLPP::Seis;
    TFonteTamanhoPadrao pitch = TFonteTamanhoPadrao::S10cpp;
    // Paper margins in millimetres, outside the grid of lines and columns.
    double marginTopMm = 0.0;
    double marginBottomMm = 0.0;
    double marginLeftMm = 0.0;
    double marginRightMm = 0.0;

    double Lpi() const { return LinesPerInch(lpp); }
    double Cpi() const { return CharactersPerInch(pitch); }
    // Height of one line and width of one default-pitch column, in points.
    double LineHeightPt() const { return kPointsPerInch / Lpi(); }
    double ColumnWidthPt() const { return kPointsPerInch / Cpi(); }
    // The sheet: the grid of lines and columns plus the margins, in points.
    QSizeF PaperSizePt() const;
    // Top-left corner of a line's band and a column's cell on the sheet, in points.
    double LineTopPt(int line) const;
    double ColumnLeftPt(double column) const;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

}  // namespace platform::textprint
