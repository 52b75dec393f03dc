/*
 * Builds a listing from one grid source, gives it a title and previews it. A local unique_ptr
 * holds the listing, which is freed on leaving the function, even by an exception.
 */
#include "forms/report/ListingPreview.h"

#include "forms/report/TF_Listagem5.h"

#include <memory>

namespace forms {

void PreviewGridListing(const QString& titulo, platform::grid::DBGrid* grid,
                        platform::grid::GridTableView* tableView,
                        platform::grid::GridBandedTableView* bandedView) {
    if (!grid && !tableView && !bandedView) return;
    auto listagem = std::make_unique<TF_Listagem5>();
    if (grid)
        listagem->CriaRelatorio(grid);
    else if (tableView)
        listagem->CriaRelatorio(tableView);
    else
        listagem->CriaRelatorio(bandedView);
    listagem->QRLabel1->SetCaption(titulo);
    listagem->Preview();
}

}  // namespace forms
