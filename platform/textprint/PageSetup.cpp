/*
 * Converts page geometry given in lines, columns and millimetres into points, with lines and
 * columns counted from 1.
 */
#include "platform/textprint/PageSetup.h"

namespace platform::textprint {

namespace {

double MmToPt(double mm) {
    return mm / kMillimetresPerInch * kPointsPerInch;
}

}  // namespace

double LinesPerInch(TTamanhoLPP lpp) {
    return lpp == TTamanhoLPP::Oito ? 8.0 : 6.0;
}

double CharactersPerInch(TFonteTamanhoPadrao pitch) {
    switch (pitch) {
        case TFonteTamanhoPadrao::S05cpp:
            return 5.0;
        case TFonteTamanhoPadrao::S10cpp:
            return 10.0;
        case TFonteTamanhoPadrao::S12cpp:
            return 12.0;
        case TFonteTamanhoPadrao::S17cpp:
            return 17.0;
        case TFonteTamanhoPadrao::S20cpp:
            return 20.0;
        case TFonteTamanhoPadrao::S15cpp:
            return 15.0;
    }
    // Reached only by a value outside the enumerators.
    return 10.0;
}

// The default setup gives 80 columns at 7.2 pt and 66 lines at 12 pt, a sheet of 576 by 792 pt.
QSizeF PageSetup::PaperSizePt() const {
    const double width = columns * ColumnWidthPt() + MmToPt(marginLeftMm + marginRightMm);
    const double height = lines * LineHeightPt() + MmToPt(marginTopMm + marginBottomMm);
    return {width, height};
}

double PageSetup::LineTopPt(int line) const {
    return MmToPt(marginTopMm) + (line - 1) * LineHeightPt();
}

double PageSetup::ColumnLeftPt(double column) const {
    return MmToPt(marginLeftMm) + (column - 1.0) * ColumnWidthPt();
}

}  // namespace platform::textprint
