#pragma once

#include <QString>

namespace platform::grid {
class Grid;
}

namespace frame {

// Asks where to save a grid's rows as a spreadsheet: "" when the user cancels, or when the
// file exists and the user does not want it replaced. A name typed without an extension gets
// ".xlsx".
QString EscolheArquivoExportacao();

// Exports every row of the grid (groups expanded, native number and date cells) to the file
// the user chooses, as XLS or XLSX by the name's extension; nothing when no file was chosen.
// Raises "Extensão de arquivo não suportada!" for any other extension.
void ExportaGridExcel(platform::grid::Grid* grid);

}  // namespace frame
