#pragma once

// What a print job holds: its pages, each with the texts written on it in call order.
// Tests read it directly; the renderers (plain text, PDF, printer, preview) draw from it.

#include "platform/textprint/FontSet.h"
#include "platform/textprint/PageSetup.h"

#include <QColor>
#include <QString>

#include <vector>

namespace platform::textprint {

enum class Alignment : std::uint8_t {
    Left,   // Imp, ImpF: the text starts at the column
    Right,  // ImpD: the text ends at the column
};

struct PrintedText {
    int page = 1;     // 1-based page of the job
    QString printer;  // name of the printer object that wrote it ("RDprint1")
    int line = 1;
    int column = 1;  // as given to the call; for ImpD the column the text ends at
    Alignment alignment = Alignment::Left;
    TFonte fonte;
    // As it goes to paper: accents already replaced when the printer is set to print
    // without them; carriage returns and line feeds kept (each prints as a blank).
    QString text;
    QColor cor;  // invalid: the printer's default colour
    // The writing printer's geometry when the text was written: its line spacing and
    // default pitch place the text on paper.
    PageSetup setup;
    // A horizontal rule over the text's cells instead of characters: `text` holds one "-" per
    // column it covers (what the text rendering shows); paper and PDF get a drawn line.
    bool rule = false;

    // Characters per inch of this text (its font set against the default pitch).
    double Cpi() const { return CharactersPerInch(fonte, setup.Cpi()); }
    // First column on the writer's grid when every character takes one column:
    // `column` for left-aligned texts, column - length + 1 for ImpD (may be below 1).
    int FirstColumn() const;
    // Left edge of the first character on paper, in points, at the text's own pitch.
    double LeftPt() const;
    // Right edge of the last character that leaves ink (blanks and control characters print
    // nothing), in points; LeftPt() when there is none.
    double RightPt() const;
    // One line for dumps and test messages: p1 RDprint1 L10 C5 ImpD [comp17] "text".
    QString Describe() const;
};

struct PrintedPage {
    int number = 1;
    // The sheet's geometry: that of the printer writing the page's first text (a page
    // without text takes the previous page's, the first page the closing printer's).
    PageSetup setup;
    std::vector<PrintedText> texts;
};

using DisplayList = std::vector<PrintedPage>;

// The sheet a page needs, in points: its grid of lines and columns plus its margins, made
// wider or longer where a text reaches past the grid (a wider font near the right edge, a
// line below the last), so that every character printed on the page is on the sheet.
QSizeF SheetSizePt(const PrintedPage& page);

// All texts of all pages, one Describe() line each.
QString Describe(const DisplayList& pages);

}  // namespace platform::textprint
