/*
 * Turns the first worksheet of an XLSX archive into a map from cell reference to text. The shared
 * strings are read in full before the sheet, because cells of type "s" hold only an index into
 * them.
 */
#include "XlsxCells.h"

#include "ZipReader.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace gridtest {

QMap<QString, QString> ReadXlsxCells(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto files = ReadZip(file.readAll());
    QStringList shared;
    QXmlStreamReader strings(files.value(QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (inItem && strings.isStartElement() && strings.name() == QLatin1String("t")) {
            // An item may split its text into several runs, each with its own "t", so they are
            // joined until the item ends.
            current += strings.readElementText();
        } else if (strings.isEndElement() && strings.name() == QLatin1String("si")) {
            // Empty items are added too; dropping one would shift the index of all that follow.
            shared << current;
            inItem = false;
        }
    }
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(files.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            type = sheet.attributes().value(QStringLiteral("t")).toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            // An "s" cell with value 2 gets the third shared string; an index outside the list
            // gives an empty text.
            cells.insert(ref, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
        } else if (sheet.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            cells.insert(ref, sheet.readElementText());
        }
    }
    return cells;
}

}  // namespace gridtest
