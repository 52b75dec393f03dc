/*
 * Builds a table from a grid view and hands it to the XLSX or XLS writer. The grid-level calls
 * first settle the file name's extension, then take the grid's active view and pass both to the
 * view-level calls, which use the file name exactly as given.
 */
#include "platform/grid/GridExport.h"

#include "platform/grid/ExportTable.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/XlsWriter.h"
#include "platform/grid/XlsxWriter.h"

#include <QFileInfo>

namespace platform::grid {

namespace {

// The file name with the export's extension, as the toolkit gives it.
QString withExtension(const QString& fileName, const QString& fileExt) {
    if (fileExt.isEmpty()) return fileName;
    const QFileInfo info(fileName);
    // A suffix that differs only in case counts as a match, so "a.XLSX" stays as it is for "xlsx".
    if (info.suffix().compare(fileExt, Qt::CaseInsensitive) == 0) return fileName;
    // Only the last suffix is replaced: "report.xls" with "xlsx" drops 3 characters and the dot,
    // leaving "report", and becomes "report.xlsx".
    const QString base = info.suffix().isEmpty()
                             ? fileName
                             : fileName.left(fileName.size() - info.suffix().size() - 1);
    return base + QLatin1Char('.') + fileExt;
}

}  // namespace

void ExportViewToXLSX(const QString& fileName, GridTableView& view) {
    WriteXlsxFile(fileName, BuildExportTable(view));
}

void ExportViewToXLS(const QString& fileName, GridTableView& view) {
    WriteXlsFile(fileName, BuildExportTable(view));
}

void ExportGridToXLSX(const QString& fileName, Grid& grid, bool, bool, bool,
                      const QString& fileExt) {
    ExportViewToXLSX(withExtension(fileName, fileExt), grid.ActiveView());
}

void ExportGridToExcel(const QString& fileName, Grid& grid, bool, bool, bool,
                       const QString& fileExt) {
    ExportViewToXLS(withExtension(fileName, fileExt), grid.ActiveView());
}

}  // namespace platform::grid
