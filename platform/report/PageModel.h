#pragma once
// What a generated report is: pages, each a list of items placed in millimetres from the
// sheet's top-left corner. The preview, the printer and PDF all paint from it, and tests
// read it to see which text sits where on which page.

#include "platform/report/ReportTypes.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::report {

enum class ItemKind {
    Band,       // the area a band took on the page (filled when the band has a colour)
    Text,       // one text; lines already broken as laid out, joined by '\n'
    Line,       // from the rectangle's top-left to its bottom-right corner
    Rectangle,  // outline and optional fill
    Ellipse,
    Image,
};

struct PageItem {
    ItemKind kind = ItemKind::Text;
    QString name;  // the control or band that made it
    QString band;  // the band it was printed in
    QRectF rect;   // millimetres
    QString text;
    QFont font;
    QColor color = Qt::black;  // text, line and outline colour
    QColor fill;               // invalid: not filled
    Alignment alignment = Alignment::taLeftJustify;
    double penWidth = 0.2;  // millimetres; 0 draws no outline
    QImage image;
    bool keepAspect = false;  // image: scaled to fit keeping its proportions, else stretched
    // While the report is being laid out: the text of a page number or page count, completed
    // ("%1" page, "%2" count) once every page is known. Empty in a finished model.
    QString pagePattern;
};

struct ReportPage {
    int number = 0;  // 1-based
    QSizeF size;     // millimetres
    std::vector<PageItem> items;

    // Items made by one control or band, in the order they were placed.
    std::vector<const PageItem*> ItemsNamed(const QString& name) const;
    // The first text of a control on this page; empty when it did not print here.
    QString TextOf(const QString& name) const;
    // The names of the bands in the order they were placed on the page.
    QStringList BandOrder() const;
};

struct PageModel {
    QString title;
    std::vector<ReportPage> pages;

    int PageCount() const { return static_cast<int>(pages.size()); }
    // Every text a control printed, page after page.
    QStringList TextsOf(const QString& name) const;
};

}  // namespace platform::report
