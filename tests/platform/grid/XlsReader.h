#pragma once
// Test-side reader of XLS files: the compound document's directory and sector chains, then the
// BIFF8 records of the Workbook stream (cells with their types and number formats).

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace gridtest {

struct XlsCell {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    QString text;
    double number = 0;
    QString numberFormat;  // empty for General
    bool bold = false;
};

struct XlsWorkbook {
    QStringList sheetNames;
    QStringList streamNames;               // the compound document's stream names
    QMap<QPair<int, int>, XlsCell> cells;  // (row, column) of the first sheet
    bool sawGlobalsEof = false;
    bool sawSheetEof = false;
};

// Throws std::runtime_error describing the first thing that does not read.
XlsWorkbook ReadXls(const QByteArray& file);

}  // namespace gridtest
