#include "forms/lookup/LookupGridColumns.h"

#include "platform/grid/DBGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace forms {

namespace {
constexpr int kMaxColumnWidth = 320;
}

void FitLookupColumns(platform::grid::DBGrid& grid) {
    QTableView* table = grid.TableView();
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    int last = -1;
    int used = 0;
    for (int i = 0; i < table->model()->columnCount(); ++i) {
        if (table->isColumnHidden(i)) continue;
        if (table->columnWidth(i) > kMaxColumnWidth) table->setColumnWidth(i, kMaxColumnWidth);
        used += table->columnWidth(i);
        last = i;
    }
    // The stretch only follows resizes of the view; a reopen in a shown view fills it here.
    const int free = table->viewport()->width() - used;
    if (last >= 0 && free > 0) table->setColumnWidth(last, table->columnWidth(last) + free);
}

}  // namespace forms
