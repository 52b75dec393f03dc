#pragma once

namespace platform::grid {
class DBGrid;
class DBGridColumn;
}  // namespace platform::grid

namespace forms {

// Re-sorts the query behind a data-aware grid by the clicked column: keeps the statement's
// condition and parameter values, orders by the quoted column, ascending on the first click and
// toggling on each further click of the same column. Other datasets are left alone. When the
// re-sorted statement fails, shows "Erro no filtro!", puts the previous statement back and ends
// with a silent abort.
void OrdenaGridPorTitulo(platform::grid::DBGrid& grid, platform::grid::DBGridColumn& column);

}  // namespace forms
