#pragma once

// What a PDF written by the text printer says, read back by poppler's pdftotext (the program
// of the poppler-utils package), and the check that it says exactly what the text rendering
// of the same pages shows.

#include "platform/textprint/DisplayList.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace textprint_test {

// One word of a PDF page as pdftotext finds it, in points from the page's top-left corner.
struct PdfWord {
    int page = 1;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

struct PdfContent {
    std::vector<QSizeF> pageSizes;  // in points
    std::vector<PdfWord> words;
};

// The pages and words of a PDF; `error` tells why there are none (no pdftotext, unreadable
// file).
PdfContent ReadPdf(const QString& pdfPath, QString* error);

// The characters that leave ink on each line of each page, left to right, blanks left out:
// `lines[page][line - 1]`. From the text rendering of the pages, and from the PDF written from
// them (each word on the line whose band holds its middle).
std::vector<QStringList> InkPerLineFromText(const platform::textprint::DisplayList& pages);
std::vector<QStringList> InkPerLineFromPdf(const platform::textprint::DisplayList& pages,
                                           const QString& pdfPath, QString* error);

// Writes the pages to a PDF in `folder` and compares it with their text rendering, line by
// line, and checks that every word lies wholly on its page (no glyph cut at an edge); returns
// the differences, one per line ("" when the two agree on every character). Where a layout
// prints a text over another, the paper (and the PDF) holds both, the text rendering the later
// one: such a line agrees when the PDF holds exactly the characters printed on it.
QString ComparePdfWithText(const platform::textprint::DisplayList& pages, const QString& folder,
                           const QString& name);

}  // namespace textprint_test
