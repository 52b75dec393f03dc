#pragma once

#include "forms/report/TF_Relatorio_Default5.h"

#include <memory>

namespace platform::data {
class DataSet;
}
namespace platform::grid {
class DBGrid;
class GridTableView;
class GridBandedTableView;
}  // namespace platform::grid
namespace platform::report {
class QueryReportData;
}

namespace forms {

// The automatic listing of a screen's grid: one heading and one data column per grid column,
// in the grid's order and widths. When the columns do not fit across a portrait page the page
// turns to landscape; columns that still do not fit are left out.
class TF_Listagem5 : public TF_Relatorio_Default5 {
  public:
    TF_Listagem5();
    ~TF_Listagem5() override;

    platform::report::Band* ColumnHeaderBand1;
    platform::report::Band* DetailBand1;

    // Build the listing from a data-aware grid (every column), a table view (every column) or
    // a banded view (its visible columns). Without a dataset behind the grid the report stays
    // empty.
    void CriaRelatorio(platform::grid::DBGrid* grid);
    void CriaRelatorio(platform::grid::GridTableView* view);
    void CriaRelatorio(platform::grid::GridBandedTableView* view);

    // The dataset the listing prints, or nullptr.
    platform::data::DataSet* DataSet() const;

  protected:
    // The commission screens' listing builds the same way in its own style: a data-aware
    // grid's hidden columns left out, headings aligned as the grid's titles (left), the data
    // in Arial with a font height of 12 pixels.
    struct SegundaGeracao {};
    explicit TF_Listagem5(SegundaGeracao);

  private:
    struct Coluna {
        QString caption;
        QString fieldName;
        int width = 0;
        bool alignRight = false;
        bool visible = true;
    };
    bool usesDataSet(platform::data::DataSet* dataSet);
    void addColumns(const std::vector<Coluna>& colunas);
    void addColumn(const Coluna& coluna, int index);

    std::unique_ptr<platform::report::QueryReportData> data_;
    bool segundaGeracao_ = false;
};

}  // namespace forms
