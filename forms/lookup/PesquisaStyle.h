#pragma once

namespace forms {

// How a global look-up shows its rows: a plain list, or a list with the search bar.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

}  // namespace forms
