#pragma once

#include "forms/base/ToolBarFrame.h"
#include "forms/lookup/LookupStatement.h"
#include "forms/lookup/PesquisaStyle.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace forms {

// What a caller asks of the multi-selection look-up; reset after every use.
struct TParametrosPesquisa {
    QString Sql;
    platform::core::Variant ResultField = 1;      // among the data fields (after SEL)
    platform::core::Variant DefaultField = 2;     // in the search-field list
    platform::core::Variant DefaultOperator = 3;  // "Contendo"
    QString nomeCampoAtivo;                       // upper case; empty: none
    pgStyle Style = pgWordSearch;                 // the search bar shows whatever the value
    bool utilizaMultiplasSelecao = false;
};

// The look-up of report parameters: the caller's query is searched by one field with an
// operator and a case mode, optionally restricted to active or inactive rows, and gives back
// one field of the chosen row, or with multiple selection of every ticked row (the SEL column,
// ticked in the grid, never written to the database), as a list of strings.
class TF_PesquisaGlobal5Report : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TF_PesquisaGlobal5Report(platform::ui::Component* owner);
    ~TF_PesquisaGlobal5Report() override;
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal5Report"); }

    static constexpr int kColunasDeDados = 9;

    TParametrosPesquisa parametrosPesquisa;

    frame::LibraryQuery Query{QStringLiteral("Query")};
    platform::data::UpdateSQL UpdateSQL1;  // holds no statements: ticks stay in the cache
    platform::data::DataSource DataSource1;

    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;
    platform::ui::SpeedButton* B_Localiza;
    platform::ui::Panel* Panel1;
    platform::ui::ComboBox* ComboBox1;
    platform::ui::ComboBox* ComboBox2;
    platform::ui::Edit* Word_Search;
    platform::ui::RadioButton* RadioMaiuscula;
    platform::ui::RadioButton* RadioMinuscula;
    platform::ui::RadioButton* RadioIdentico;
    platform::ui::Panel* pnlAtivo;
    platform::ui::CheckBox* chkAtivos;
    platform::ui::CheckBox* chkInativos;
    platform::ui::Panel* pnlMultiplasSelecao;
    platform::ui::SpeedButton* b_SelecionarTodos;
    platform::ui::SpeedButton* b_DesmarcarTodos;
    platform::ui::SpeedButton* b_InverterSelecao;
    platform::grid::Grid* cxGrid1;
    platform::grid::GridTableView* cxGrid1DBTableView1;
    platform::grid::GridColumn* grdColunSelecionado;
    std::array<platform::grid::GridColumn*, kColunasDeDados> grdColunas{};
    platform::grid::GridColumn* grdAtivo;
    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem* Localizar2;  // "&Localizar" (F3)
    platform::ui::MenuItem* OK1;
    platform::ui::MenuItem* Cancela1;
    platform::ui::PopupMenu* PopupMenu2;
    platform::ui::MenuItem* Localizar1;  // the search text's "Localizar" (Enter)

    // Runs the look-up the caller described in parametrosPesquisa: the values of ResultField of
    // the chosen row, or of every ticked row; nothing when the user cancels or Open fails
    // (which it never passes on: the parameters are reset and, when the failure came while the
    // list was being filled, the list as far as it got is returned).
    std::optional<QStringList> Open();

    // The predicate of the WHERE line: the operator applied to the trimmed value as a quoted
    // literal (quotes doubled).
    QString Predicado(const QString& operador, const QString& valor) const;

    virtual void FormShow(platform::ui::Component* sender);
    virtual void B_OKClick(platform::ui::Component* sender);
    virtual void B_CancelaClick(platform::ui::Component* sender);
    virtual void B_LocalizaClick(platform::ui::Component* sender);
    virtual void Localizar1Click(platform::ui::Component* sender);
    virtual void Localizar2Click(platform::ui::Component* sender);
    virtual void OK1Click(platform::ui::Component* sender);
    virtual void Cancela1Click(platform::ui::Component* sender);
    virtual void chkAtivosClick(platform::ui::Component* sender);
    virtual void chkInativosClick(platform::ui::Component* sender);
    virtual void Word_SearchChange(platform::ui::Component* sender);
    virtual void Word_SearchKeyDown(platform::ui::Component* sender, quint16& key,
                                    platform::ui::ShiftState shift);
    virtual void b_SelecionarTodosClick(platform::ui::Component* sender);
    virtual void b_DesmarcarTodosClick(platform::ui::Component* sender);
    virtual void b_InverterSelecaoClick(platform::ui::Component* sender);
    virtual void cxGrid1DBTableView1DblClick(platform::ui::Component* sender);
    virtual void cxGrid1DBTableView1CustomDrawCell(platform::grid::GridTableView& view,
                                                   int recordIndex,
                                                   platform::grid::GridColumn* column,
                                                   platform::grid::ContentStyle& style);

  private:
    void MontaConsulta();
    void LimpaParametros();
    void Localiza();
    void PreparaColunas(const QStringList& campos);
    std::optional<QStringList> MontaResultado();
    // Sets SEL on every row the grid shows: `marca` gives the new value from the old one.
    void MarcaLinhas(int (*marca)(int atual));
    void BuildLayout();

    bool abertoPorOpen_ = false;
    bool exibindo_ = false;  // the search that runs on show confirms nothing
};

// The library-wide instance, created at start-up and left to the application object.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace forms
