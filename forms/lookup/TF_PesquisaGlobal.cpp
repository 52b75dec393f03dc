/*
 * Runs a look-up whose SQL the caller has already put into Query. Open shows the dialog, FormShow
 * adapts it to WordSearch and opens the query, and each later search binds the typed text again
 * and reopens it. A title click rewrites the order through OrdenaGridPorTitulo. Query, ResultField
 * and WordSearch must be set before Open, because FormShow reads them while the dialog is
 * appearing.
 */
#include "forms/lookup/TF_PesquisaGlobal.h"

#include "forms/lookup/LookupGridColumns.h"
#include "forms/lookup/LookupStatement.h"
#include "forms/lookup/OrdenaGridPorTitulo.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/ui/Create.h"

#include <QHBoxLayout>

namespace forms {

using namespace platform::ui;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

LookupDialogParts pesquisaGlobalParts() {
    return {.formName = QStringLiteral("F_PesquisaGlobal"),
            .searchButtonName = QStringLiteral("B_Pesquisa"),
            .searchButtonCaption = QStringLiteral("&Pesquisar"),
            .searchButtonFirst = true,
            .searchMenuCaption = QStringLiteral("&Pesquisar"),
            .findItemName = QStringLiteral("Pesquisar2"),
            .findItemCaption = QStringLiteral("&Localizar"),
            .searchBarHeight = 40};
}

}  // namespace

// SearchButton() can be read in the initialiser list because the base class is constructed before
// the members.
TF_PesquisaGlobal::TF_PesquisaGlobal(Component* owner)
    : LookupDialog(owner, pesquisaGlobalParts()), B_Pesquisa(SearchButton()) {
    Word_Search = Create<Edit>(this, "Word_Search", Panel1);
    Word_Search->SetText(QStringLiteral("%"));
    Label1 = Create<Label>(this, "Label1", Panel1, "Modo de Pesquisa:");
    RadioButton1 = Create<RadioButton>(this, "RadioButton1", Panel1, "Conteúdo",
                                       "Considera o conteúdo do campo para executar a pesquisa");
    RadioButton2 = Create<RadioButton>(this, "RadioButton2", Panel1, "Iniciado por",
                                       "Considera o início do campo para executar a pesquisa");
    RadioButton3 = Create<RadioButton>(this, "RadioButton3", Panel1, "Finalizado por",
                                       "Considera o final do campo para executar a pesquisa");
    // Content search is the starting mode and also the fallback in BindWordSearch. FormShow does
    // not reset the choice, so it carries over to the next run.
    RadioButton1->SetChecked(true);

    Pesquisar2 = FindItem();
    // Gives the search bar its own Enter item, so that Enter there searches instead of confirming
    // a row.
    Panel1->SetPopupMenu(PopupMenu2);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(Word_Search->Widget(), 1);
    row->addSpacing(12);
    row->addWidget(Label1->Widget());
    row->addWidget(RadioButton1->Widget());
    row->addWidget(RadioButton2->Widget());
    row->addWidget(RadioButton3->Widget());
    Panel1->SetContentLayout(row);

    bindEvent(OnShow, this, &TF_PesquisaGlobal::FormShow);
    bindClick(B_Pesquisa, this, &TF_PesquisaGlobal::B_PesquisaClick);
    bindEvent(DBGrid1->OnTitleClick, this, &TF_PesquisaGlobal::DBGrid1TitleClick);
    bindClick(Pesquisar2, this, &TF_PesquisaGlobal::Pesquisar2Click);
    // The columns are fitted again after each open, since a search or a new order can bring values
    // of other widths.
    Query.AfterOpen = [this](platform::data::DataSet&) { FitLookupColumns(*DBGrid1); };
}

// With " ana " the pattern is %ANA%, ANA% or %ANA by mode; an empty box gives %% in content mode.
// Only the pattern is upper-cased, so the caller's SQL has to fold the column itself if it holds
// small letters.
void TF_PesquisaGlobal::BindWordSearch() {
    const QString text = platform::core::Trim(AsciiUpperCase(Word_Search->Text()));
    QString pattern;
    if (RadioButton2->Checked())
        pattern = text + QLatin1Char('%');
    else if (RadioButton3->Checked())
        pattern = QLatin1Char('%') + text;
    else
        pattern = QLatin1Char('%') + text + QLatin1Char('%');
    Query.ParamByName(QStringLiteral("WordSearch")).SetAsString(pattern);
}

platform::core::Variant TF_PesquisaGlobal::Open() {
    return ShowForResult(ResultField);
}

void TF_PesquisaGlobal::FormShow(Component*) {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->Clear();
    // The parameter is bound only in this mode, as a statement without word search need not
    // contain :WordSearch.
    if (WordSearch) {
        Panel1->SetVisible(true);
        Word_Search->SetFocus();
        BindWordSearch();
    } else {
        Panel1->SetVisible(false);
    }
    // Closing first makes Open run the statement with the value just bound.
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(Component*) {
    BindWordSearch();
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(platform::grid::DBGridColumn& column) {
    OrdenaGridPorTitulo(*DBGrid1, column);
}

void TF_PesquisaGlobal::Pesquisar2Click(Component*) {
    B_Pesquisa->Click();
    // With the focus on the grid, the next Enter confirms a row through OK1.
    DBGrid1->SetFocus();
}

}  // namespace forms
