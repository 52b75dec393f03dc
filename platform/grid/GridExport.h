#pragma once
// The grid toolkit's spreadsheet exports: every row of the grid's top view (groups expanded,
// not only the selected rows), numbers and dates as native cells.

#include <QString>

namespace platform::grid {

class Grid;
class GridTableView;

void ExportGridToXLSX(const QString& fileName, Grid& grid, bool expand = true, bool saveAll = true,
                      bool useNativeFormat = true, const QString& fileExt = QStringLiteral("xlsx"));
// The XLS (Excel 97-2003) export.
void ExportGridToExcel(const QString& fileName, Grid& grid, bool expand = true, bool saveAll = true,
                       bool useNativeFormat = true, const QString& fileExt = QStringLiteral("xls"));

// The same for a view directly.
void ExportViewToXLSX(const QString& fileName, GridTableView& view);
void ExportViewToXLS(const QString& fileName, GridTableView& view);

}  // namespace platform::grid
