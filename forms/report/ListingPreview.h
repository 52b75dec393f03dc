#pragma once

#include <QString>

namespace platform::grid {
class DBGrid;
class GridTableView;
class GridBandedTableView;
}  // namespace platform::grid

namespace forms {

// The print button of the list screens: a listing of the first source that is set (a
// data-aware grid, a table view, a banded view), titled `titulo`, previewed and freed; nothing
// when none is set.
void PreviewGridListing(const QString& titulo, platform::grid::DBGrid* grid,
                        platform::grid::GridTableView* tableView,
                        platform::grid::GridBandedTableView* bandedView);

}  // namespace forms
