#pragma once

namespace platform::grid {
class DBGrid;
}

namespace forms {

// Widens a look-up grid's columns to their titles and values (within a limit), the last one
// filling the rest of the row, so that names and descriptions read whole.
void FitLookupColumns(platform::grid::DBGrid& grid);

}  // namespace forms
