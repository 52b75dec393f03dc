#pragma once

#include "forms/base/ToolBarFrame.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <QString>

namespace platform::grid {
class DBGrid;
class DBGridColumn;
class GridTableView;
class GridBandedTableView;
}  // namespace platform::grid

namespace forms {

// The list base of the commission screens: a main query the descendant supplies, the user's
// rights read at show and applied to the buttons once ("&Visualiza" for a user who may not
// update), the expression filter with the last criterion, order and extra condition
// remembered, a re-sort by a title click, a listing of the screen's grid, and a refresh of
// the current row from the database by its key. Filtering and sorting wrap the list's SQL as
// taken at show (SQL_INICIAL_Filtro) as an inline view; they never edit it in place.
class TF_EntryGrid2 : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TF_EntryGrid2(platform::ui::Component* owner);
    ~TF_EntryGrid2() override;
    QString ClassName() const override { return QStringLiteral("TF_EntryGrid2"); }

    platform::ui::SpeedButton* B_Novo;
    platform::ui::SpeedButton* B_Altera;
    platform::ui::SpeedButton* B_Exclui;
    platform::ui::SpeedButton* B_Filtro;
    platform::ui::SpeedButton* B_Print;
    platform::ui::SpeedButton* B_Sair;

    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem* Novo1;
    platform::ui::MenuItem* Altera1;
    platform::ui::MenuItem* Exclui1;
    platform::ui::MenuItem* N1;
    platform::ui::MenuItem* Filtro1;
    platform::ui::MenuItem* Imprime1;
    platform::ui::MenuItem* N2;
    platform::ui::MenuItem* Sair1;
    platform::ui::MenuItem* N3;
    platform::ui::MenuItem* Permisses1;

    // The list's query (the descendant's; not owned) and the one filters and the title sort
    // rewrite (MainTable unless the descendant sets another).
    platform::data::Query* MainTable = nullptr;
    platform::data::Query* MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // What the print button lists: the first one set.
    platform::grid::DBGrid* Grid = nullptr;
    platform::grid::GridTableView* cxGridTV = nullptr;
    platform::grid::GridBandedTableView* cxGridBandTV = nullptr;

    void SetMaintableFiltro(platform::data::Query* Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The remembered criterion and order with `Condicao` as the extra condition, composed and
    // tested without showing the filter; a refused filter shows its message and ends with the
    // silent abort, the list unchanged.
    void AplicaFiltro(const QString& Condicao);
    // Reads the current row of MainTable again from the database by the key field
    // `pChaveUnica` (a plain column name); a key no longer there changes nothing. Nothing is
    // written.
    void AtualizaValueFields(const QString& pChaveUnica);
    // The title click of the descendant's grid: orders by the column, ascending, or
    // descending when it already was ascending.
    virtual void OnCliqueTitulo(platform::grid::DBGridColumn& Column);

    virtual void FormCreate(platform::ui::Component* sender);
    virtual void FormShow(platform::ui::Component* sender);
    virtual void FormDestroy(platform::ui::Component* sender);
    virtual void FormKeyPress(platform::ui::Component* sender, QChar& key);
    virtual void B_AlteraClick(platform::ui::Component* sender);
    virtual void B_ExcluiClick(platform::ui::Component* sender);
    virtual void B_FiltroClick(platform::ui::Component* sender);
    virtual void B_PrintClick(platform::ui::Component* sender);
    virtual void B_SairClick(platform::ui::Component* sender);
    virtual void Novo1Click(platform::ui::Component* sender);
    virtual void Altera1Click(platform::ui::Component* sender);
    virtual void Exclui1Click(platform::ui::Component* sender);
    virtual void Filtro1Click(platform::ui::Component* sender);
    virtual void Imprime1Click(platform::ui::Component* sender);
    virtual void Sair1Click(platform::ui::Component* sender);

  private:
    // The filter dialog run on MainTableFiltro with `condicao` as its extra condition.
    void Filtra(const QString& condicao, bool oculto);
    void ApplyRights();
};

}  // namespace forms
