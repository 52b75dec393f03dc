#pragma once

// Draws a page on a QPainter whose unit is the point (1/72 inch) with the sheet's top-left
// corner at (0, 0). Every character sits in its own cell: it starts exactly 1/cpi inch after
// the one before it (cpi of its font set) and its line's band is 1/lpi inch high, so text
// lands where a pre-printed form expects it. Glyphs are DejaVu Sans Mono, three quarters of
// the line height tall and stretched or narrowed to the cell width, as a dot-matrix printer
// condenses or expands. A QGuiApplication must exist.

#include "platform/textprint/DisplayList.h"

#include <QFont>

class QPainter;

namespace platform::textprint {

// The family name drawn with; registers the font file when the system does not list it.
QString MonospacedFamily();

// Glyph height (the font's em) and baseline offset within a line band, as fractions of the
// line height.
constexpr double kEmPerLineHeight = 0.75;
constexpr double kBaselinePerLineHeight = 0.8;

// Baseline of a text's line and the left edge of its i-th character, in points.
double BaselinePt(const PrintedText& text);
double CharacterLeftPt(const PrintedText& text, int index);

void PaintPage(QPainter& painter, const PrintedPage& page);

}  // namespace platform::textprint
