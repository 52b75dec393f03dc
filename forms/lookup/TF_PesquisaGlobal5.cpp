/*
 * Sets up the shared word-search look-up with ROWID hidden and adds a shortcut to it: a search
 * that leaves one row confirms that row. Open passes everything on to RunLookup, while
 * B_LocalizaClick runs the search and decides by the number of rows.
 */
#include "forms/lookup/TF_PesquisaGlobal5.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Create.h"

namespace forms {

using namespace platform::ui;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

WordSearchLookupOptions pesquisaGlobal5Options(const QString& formName) {
    WordSearchLookupOptions options;
    options.formName = formName;
    // Callers pass DefaultOperator as a position in this list, 1 for "Iniciado" and 3 for
    // "Contendo", so reordering it changes their searches.
    options.operators = {
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    options.searchButtonName = QStringLiteral("B_Localiza");
    options.searchButtonCaption = QStringLiteral("&Localizar");
    options.searchMenuCaption = QStringLiteral("&Localizar");
    options.hidesRowid = true;
    return options;
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(Component* owner)
    : TF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobal5")) {}

// Lets a derived dialog keep this behaviour under its own form name.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(Component* owner, const QString& formName)
    : WordSearchLookupForm(owner, pesquisaGlobal5Options(formName)) {
    B_Localiza = SearchButton();
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"));
    bindClick(B_Localiza, this, &TF_PesquisaGlobal5::B_LocalizaClick);
}

platform::core::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField,
                                                 int DefaultField, int DefaultOperator,
                                                 pgStyle Style, const QString& OrderField) {
    return RunLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

// With no rows neither branch runs, and the dialog stays open for another search.
void TF_PesquisaGlobal5::B_LocalizaClick(Component*) {
    RunSearch();
    if (Query.RecordCount() == 1) {
        B_OK->Click();
    } else if (Query.RecordCount() > 1) {
        // Several rows: the user picks one; the action that started the search goes no further.
        Query.First();
        // Abort throws, so code that follows the button's click is skipped.
        Abort();
    }
}

}  // namespace forms
