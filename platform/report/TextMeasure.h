#pragma once
// Text measured in millimetres, the same way for every output, so that a page laid out once
// looks alike in the preview, on paper and in PDF.

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform::report {

// The distance from one line of the font to the next.
double LineHeightMm(const QFont& font);
double TextWidthMm(const QFont& font, const QString& text);
// The text broken into lines no wider than `widthMm`: at line breaks of its own, then between
// words; a word wider than the line is broken between characters. An empty text is one empty
// line.
QStringList WrapText(const QFont& font, const QString& text, double widthMm);

}  // namespace platform::report
