#pragma once

#include "forms/base/ToolBarFrame.h"
#include "forms/filter/CriteriaDataset.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/lang/Translations.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace platform::grid {
class DBGrid;
class DBGridColumn;
class GridTableView;
class GridBandedTableView;
}  // namespace platform::grid

namespace forms {

class TF_FiltroGlobal2;

// Base of the screens that list the records of one main query and open a record editor for
// the current row. It supplies the tool bar and its menu shortcuts, reads the user's insert,
// update and delete rights when shown, keeps the buttons in step with the rights and with
// whether the list has rows, runs the criteria filter (remembering its criteria while the
// screen is open), re-sorts a data-aware grid by a clicked title and prints a listing of the
// screen's grid. A screen supplies MainTable's SQL (with the "/* Clausula WHERE */" and
// "/* Clausula ORDER BY */" marker lines where filter and sort may go), its own search and
// its handlers for new, alter and delete; it overrides the handlers it replaces and calls the
// base handler by name.
class TF_EntryGrid5 : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TF_EntryGrid5(platform::ui::Component* owner);
    ~TF_EntryGrid5() override;
    QString ClassName() const override { return QStringLiteral("TF_EntryGrid5"); }

    platform::ui::Panel* Template_Panel1;
    platform::ui::SpeedButton* B_Novo;
    platform::ui::SpeedButton* B_Altera;
    platform::ui::SpeedButton* B_Exclui;
    platform::ui::SpeedButton* B_Localiza;
    platform::ui::SpeedButton* B_Pesquisa_Principal;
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

    frame::LibraryQuery MainTable{QStringLiteral("MainTable")};
    platform::data::UpdateSQL UPD_MainTable;
    platform::data::DataSource DS_MainTable;
    CriteriaDataset Q_Criterio_Filtro2{QStringLiteral("Q_Criterio_Filtro2")};

    platform::lang::Translations siLang_F_EntryGrid5;

    // The host's rights for the current program: insert, update, delete denied.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The filter dialog while it is open.
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    // The grid the print button lists, set by the screen: the first one set is listed.
    platform::grid::DBGrid* Grid = nullptr;
    platform::grid::GridTableView* cxGridTV = nullptr;
    platform::grid::GridBandedTableView* cxGridBandTV = nullptr;

    virtual void FormCreate(platform::ui::Component* sender);
    virtual void FormShow(platform::ui::Component* sender);
    virtual void FormClose(platform::ui::Component* sender, platform::ui::CloseAction& action);
    virtual void FormDestroy(platform::ui::Component* sender);
    virtual void FormKeyPress(platform::ui::Component* sender, QChar& key);

    virtual void B_LocalizaClick(platform::ui::Component* sender);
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

    virtual void MainTableAfterOpen(platform::data::DataSet& DataSet);
    virtual void MainTableAfterPost(platform::data::DataSet& DataSet);
    virtual void MainTableAfterDelete(platform::data::DataSet& DataSet);

    // The title click of a data-aware grid: sorts its query by the clicked column.
    virtual void CliqueTitulo(platform::grid::DBGridColumn& Column);
    // Sets the buttons and menu items from the rights and whether MainTable has rows.
    void Ativa_Desativa_Botoes();
    // Replaces the destination's rows by copies of the source's.
    static void CopiaCriterios(platform::data::DataSet& Destino, platform::data::DataSet& Origem);

  private:
    void BuildToolBar();
    void BuildMenu();
    void BuildTranslations();
    void ReadRights();
};

}  // namespace forms
