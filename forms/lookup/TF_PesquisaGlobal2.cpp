/*
 * Sets up the shared word-search look-up with its own operator order and button texts, and shows
 * ROWID. Open hands the caller's arguments to RunLookup, and the search button goes straight to
 * RunSearch.
 */
#include "forms/lookup/TF_PesquisaGlobal2.h"

#include "platform/ui/Create.h"

namespace forms {

using namespace platform::ui;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

WordSearchLookupOptions pesquisaGlobal2Options() {
    WordSearchLookupOptions options;
    options.formName = QStringLiteral("F_PesquisaGlobal2");
    // The three words must stay spelled as LookupPredicate tests them; otherwise they would land
    // in the SQL as operators. Callers choose by position, so the order matters too.
    options.operators = {
        QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    options.searchButtonName = QStringLiteral("B_Pesquisa");
    options.searchButtonCaption = QStringLiteral("&Pesquisar");
    options.searchMenuCaption = QStringLiteral("&Pesquisar");
    options.hidesRowid = false;
    return options;
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(Component* owner)
    : WordSearchLookupForm(owner, pesquisaGlobal2Options()) {
    B_Pesquisa = SearchButton();
    bindClick(B_Pesquisa, this, &TF_PesquisaGlobal2::B_PesquisaClick);
}

platform::core::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField,
                                                 int DefaultField, int DefaultOperator,
                                                 pgStyle Style) {
    // The empty last argument is the order field, which this dialog does not offer its callers.
    return RunLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::B_PesquisaClick(Component*) {
    RunSearch();
}

}  // namespace forms
