#pragma once

#include "forms/base/ToolBarFrame.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataTypes.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Lists.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace forms {

// One parameter of the list's query as Filtro found it: value, name and data type.
struct TParametroFiltro {
    QVariant Valor;
    QString Nome;
    platform::data::TFieldType Tipo = platform::data::ftUnknown;
};

// The expression filter of the commission list screens: the user composes the criterion as
// SQL text in a memo (field names, operator buttons with input boxes, typed values) and the
// order as a list of fields, each ascending or descending. OK wraps the list's initial SQL as
// an inline view with the criterion, the program's extra condition and the order, checks the
// criterion, test-runs the statement so that it returns no row, and hands the text back. The
// dialog can also compose and test without showing (Filtro with Oculto).
class TF_FiltroGlobal : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TF_FiltroGlobal(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_FiltroGlobal"); }

    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;
    platform::ui::PageControl* PageControl1;
    platform::ui::TabSheet* TabSheet1;  // "Critério de Seleção"
    platform::ui::TabSheet* TabSheet2;  // "Classificação"
    platform::ui::ListBox* ListFieldWhere;
    platform::ui::Memo* MemoWhere;
    platform::ui::SpeedButton* SpeedButton1;   // &Limpar
    platform::ui::SpeedButton* SpeedButton2;   // &Restaurar
    platform::ui::GroupBox* GroupBox1;         // Operadores
    platform::ui::SpeedButton* SpeedButton3;   // =
    platform::ui::SpeedButton* SpeedButton6;   // <>
    platform::ui::SpeedButton* SpeedButton14;  // <
    platform::ui::SpeedButton* SpeedButton16;  // >
    platform::ui::SpeedButton* SpeedButton13;  // <=
    platform::ui::SpeedButton* SpeedButton15;  // >=
    platform::ui::SpeedButton* SpeedButton9;   // E
    platform::ui::SpeedButton* SpeedButton8;   // OU
    platform::ui::SpeedButton* SpeedButton4;   // (
    platform::ui::SpeedButton* SpeedButton5;   // )
    platform::ui::SpeedButton* SpeedButton7;   // Iniciado por
    platform::ui::SpeedButton* SpeedButton11;  // Contendo
    platform::ui::SpeedButton* SpeedButton10;  // Finalizado por
    platform::ui::SpeedButton* SpeedButton12;  // Período
    platform::ui::ListBox* ListFieldOrder;
    platform::ui::ListBox* ListFieldOrderSelect;
    platform::ui::CheckBox* ckDesc;
    platform::ui::Button* B_adiciona;
    platform::ui::Button* B_Remove;

    frame::LibraryQuery Query1{QStringLiteral("Query1")};

    platform::data::Query* MTable = nullptr;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString StrWhere;
    QString ResultCommand;
    int ParametersCount = 0;
    std::vector<TParametroFiltro> ParametersValues;

    // The SQL text to use for the list's query: the composed one on OK (or at once when
    // hidden; a refused criterion then ends the call with the silent abort after its
    // message), the query's own text when the user cancels.
    QString Filtro(platform::data::Query& MainTable, bool Oculto);
    // A comparison fragment for the selected field with a value the user types; empty when
    // nothing was typed or no field is selected.
    QString Expressao(const QString& titulo, const QString& operador);
    // A LIKE fragment for the selected field: 1 starting with, 2 containing, 3 ending with.
    QString ExpressaoLike(int opcao);
    // A typed value as the literal the selected field's kind takes.
    QString FormataValor(const QString& valor);
    // The chosen order's comma text with the quotes of descending items moved before " desc".
    static QString AjustaDesc(const QString& ordem);

    virtual void B_OKClick(platform::ui::Component* sender);
    virtual void B_CancelaClick(platform::ui::Component* sender);
    virtual void SpeedButton1Click(platform::ui::Component* sender);
    virtual void SpeedButton2Click(platform::ui::Component* sender);
    virtual void SpeedButton12Click(platform::ui::Component* sender);
    virtual void B_adicionaClick(platform::ui::Component* sender);
    virtual void B_RemoveClick(platform::ui::Component* sender);

  private:
    void BuildLayout();
    void Acrescenta(const QString& fragmento);
    QString CampoSelecionado() const;
    platform::ui::SpeedButton* OperatorButton(const char* name, const QString& caption,
                                              const QString& hint,
                                              std::function<QString()> fragment);
};

// The text of a query's SQL as a list of lines gives it: every line followed by a line break.
QString TextoSql(const platform::data::Query& query);

// A query's parameters (value, name, data type), in order.
std::vector<TParametroFiltro> ParametrosDe(platform::data::Query& query);

// The instance of the running filter (created per use by the list, freed right after).
extern TF_FiltroGlobal* F_FiltroGlobal;

}  // namespace forms
