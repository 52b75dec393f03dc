#pragma once

// Plain-text rendering of a job: each page as a grid of characters, the form of the golden
// files that document tests compare against.
//
// Format (stable; change it only together with every golden file):
// - A page is as many lines as its TamanhoQteLinhas, or up to the highest line written when
//   a text went below the last line. Line n of a page is the n-th line of its block.
// - Every character of a text takes one column of the page's grid, whatever its font set:
//   a text reads as written, starting at its column (ImpD: ending at its column). The grid
//   keeps no pitch, bold or other style; the PDF shows the true widths. Texts are not cut at
//   the last column, so what a sheet would lose past its edge still shows here.
// - A text written through a printer with another line spacing or default pitch than the
//   page's is moved to the grid line and column nearest its place on paper.
// - Carriage returns, line feeds and other control characters print as blanks. A blank never
//   erases a character printed before it at the same place; a later visible character
//   replaces an earlier one. Characters left of column 1 are lost.
// - Trailing blanks are removed from every line; lines end with "\n".
// - Pages are separated by a line that holds only a form feed ("\f").

#include "platform/textprint/DisplayList.h"

#include <QString>
#include <QStringList>

namespace platform::textprint {

QStringList RenderPageLines(const PrintedPage& page);
QString RenderText(const DisplayList& pages);

}  // namespace platform::textprint
