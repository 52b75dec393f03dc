/*
 * Runs a caller's SELECT as a modal look-up that the user can narrow and sort. RunLookup composes
 * the statement, opens it and shows the form. Searches and title clicks then close Query, change
 * one clause in its SQL lines and reopen it, so those lines carry the state from one step to the
 * next. An open also triggers QueryAfterOpen, which adjusts the grid's columns to the new result.
 * Tag, set before the form is shown, tells FormShow where the focus goes.
 */
#include "forms/lookup/WordSearchLookupForm.h"

#include "forms/lookup/LookupGridColumns.h"
#include "platform/data/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Create.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace forms {

using namespace platform::ui;

namespace {

// Takes the constructor's parameter, because the base class is built before options_ exists.
LookupDialogParts shellParts(const WordSearchLookupOptions& options) {
    return {.formName = options.formName,
            .searchButtonName = options.searchButtonName,
            .searchButtonCaption = options.searchButtonCaption,
            .searchButtonFirst = false,
            .searchMenuCaption = options.searchMenuCaption,
            .findItemName = QStringLiteral("Localizar1"),
            .findItemCaption = QStringLiteral("Localizar"),
            .searchBarHeight = 64};
}

}  // namespace

WordSearchLookupForm::WordSearchLookupForm(Component* owner, const WordSearchLookupOptions& options)
    : LookupDialog(owner, shellParts(options)), options_(options) {
    // The edit starts empty, so the button waits for Word_SearchChange to find text in it.
    SearchButton()->SetEnabled(false);

    ComboBox1 = Create<ComboBox>(this, "ComboBox1", Panel1);
    ComboBox1->SetStyle(ComboStyle::csDropDownList);
    ComboBox2 = Create<ComboBox>(this, "ComboBox2", Panel1);
    ComboBox2->SetStyle(ComboStyle::csDropDownList);
    for (const QString& operador : options.operators) ComboBox2->Items().Add(operador);
    Word_Search = Create<Edit>(this, "Word_Search", Panel1);
    RadioMaiuscula = Create<RadioButton>(this, "RadioMaiuscula", Panel1, "&Maiúsculas");
    RadioMinuscula = Create<RadioButton>(this, "RadioMinuscula", Panel1, "Mi&núsculas");
    RadioIdentico = Create<RadioButton>(this, "RadioIdentico", Panel1, "&Idêntico");
    // Matches the fallback of CaseMode, which returns Maiusculas when neither of the other two
    // buttons is checked.
    RadioMaiuscula->SetChecked(true);

    Localizar1 = FindItem();
    Word_Search->SetPopupMenu(PopupMenu2);

    // Must follow the creation of the controls, whose widgets it places in the panel.
    BuildLayout();

    bindEvent(OnShow, this, &WordSearchLookupForm::FormShow);
    bindEvent(DBGrid1->OnTitleClick, this, &WordSearchLookupForm::DBGrid1TitleClick);
    bindClick(Localizar1, this, &WordSearchLookupForm::Localizar1Click);
    bindEvent(Word_Search->OnKeyDown, this, &WordSearchLookupForm::Word_SearchKeyDown);
    bindEvent(Word_Search->OnChange, this, &WordSearchLookupForm::Word_SearchChange);
    bindEvent(Query.AfterOpen, this, &WordSearchLookupForm::QueryAfterOpen);
}

void WordSearchLookupForm::BuildLayout() {
    // Column and operator on the first row, the typed value and the case mode on the second.
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(8, 6, 8, 6);
    rows->setSpacing(6);
    auto* first = new QHBoxLayout;
    // Stretch factors 3 and 2 share the row: of 500 free pixels the column list gets about 300 and
    // the operator list 200, size limits permitting.
    first->addWidget(ComboBox1->Widget(), 3);
    first->addWidget(ComboBox2->Widget(), 2);
    auto* second = new QHBoxLayout;
    second->addWidget(Word_Search->Widget(), 1);
    second->addSpacing(8);
    second->addWidget(RadioMaiuscula->Widget());
    second->addWidget(RadioMinuscula->Widget());
    second->addWidget(RadioIdentico->Widget());
    rows->addLayout(first);
    rows->addLayout(second);
    Panel1->SetContentLayout(rows);
}

QString WordSearchLookupForm::Predicado(const QString& operador, const QString& valor) const {
    return LookupPredicate(operador, valor);
}

LookupCaseMode WordSearchLookupForm::CaseMode() const {
    if (RadioMinuscula->Checked()) return LookupCaseMode::Minusculas;
    if (RadioIdentico->Checked()) return LookupCaseMode::Identico;
    return LookupCaseMode::Maiusculas;
}

platform::core::Variant WordSearchLookupForm::RunLookup(const QString& sql, int resultField,
                                                        int defaultField, int defaultOperator,
                                                        pgStyle style, const QString& orderField) {
    // The form can be run again with another statement, so the previous lines are cleared before
    // the new ones are added.
    Query.Close();
    Query.SQL().Clear();
    for (const QString& line : ComposeLookupStatement(sql, orderField)) Query.SQL().Add(line);
    Query.Open();

    if (style == pgWordSearch) {
        SearchButton()->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        ComboBox1->Items().Assign(Query.FieldNames());
        // Positions from the caller count from 1, so 2 selects index 1. They refer to the full
        // field list, which is why the selection is made before ROWID is removed.
        ComboBox1->SetItemIndex(defaultField - 1);
        if (options_.hidesRowid) {
            // The last ROWID entry goes; the selection stays on the column it was on.
            const QStringList names = ComboBox1->Items().List();
            for (int i = names.size() - 1; i >= 0; --i) {
                if (names.at(i).toUpper() != QLatin1String("ROWID")) continue;
                int selected = ComboBox1->ItemIndex();
                ComboBox1->Items().Delete(i);
                // Deleting an earlier entry shifts the selection down by one. With ROWID, CODE,
                // NAME and defaultField 2, CODE is at index 1; removing index 0 leaves it at 0. If
                // ROWID itself was selected, -1 leaves nothing selected.
                if (selected == i)
                    selected = -1;
                else if (selected > i)
                    --selected;
                ComboBox1->SetItemIndex(selected);
                break;
            }
        }
        ComboBox2->SetItemIndex(defaultOperator - 1);
        SetTag(1);
    } else {
        // The menu item is disabled along with the hidden button, so the menu offers no search
        // either.
        SearchButton()->SetVisible(false);
        Panel1->SetVisible(false);
        Pesquisar1->SetEnabled(false);
        SetTag(0);
    }

    return ShowForResult(resultField);
}

void WordSearchLookupForm::FormShow(Component*) {
    if (Tag() == 1) {
        Word_Search->SetFocus();
        // RunLookup leaves the text of an earlier run in the edit; selecting it lets the user type
        // over it.
        Word_Search->SelectAll();
    } else {
        DBGrid1->SetFocus();
    }
}

void WordSearchLookupForm::RunSearch() {
    BusyCursor busy;
    Query.Close();
    // Edits the open statement's lines in place, since the form keeps no copy of the caller's
    // SELECT.
    ReplaceLookupWhere(Query.SQL(), LookupWhereLine(ComboBox1->Text(), ComboBox2->Text(),
                                                    Word_Search->Text(), CaseMode()));
    Query.Open();
}

void WordSearchLookupForm::QueryAfterOpen(platform::data::DataSet& dataSet) {
    if (options_.hidesRowid) {
        bool hidden = false;
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            platform::data::Field& field = dataSet.Fields(i);
            if (field.FieldName().toUpper() != QLatin1String("ROWID")) continue;
            field.SetVisible(false);
            hidden = true;
        }
        // The rows are reloaded only when a field was hidden, and before the columns are fitted,
        // so the fitting works on what remains visible.
        if (hidden) DBGrid1->reloadRows();
    }
    FitLookupColumns(*DBGrid1);
}

void WordSearchLookupForm::DBGrid1TitleClick(platform::grid::DBGridColumn& column) {
    BusyCursor busy;
    // Closing the query rebuilds the grid's columns: the name is taken first.
    const QString fieldName = column.FieldName();
    Query.Close();
    // Sorting is left to the database: the changed statement is run again instead of reordering
    // the rows in the grid.
    ReplaceLookupOrderBy(Query.SQL(), fieldName);
    Query.Open();
}

void WordSearchLookupForm::Localizar1Click(Component*) {
    SearchButton()->Click();
    // Moves on to the found rows, whereas Enter handled by Word_SearchKeyDown requests no change
    // of focus.
    DBGrid1->SetFocus();
}

void WordSearchLookupForm::Word_SearchKeyDown(Component*, quint16& key, ShiftState) {
    if (key == VK_RETURN) SearchButton()->Click();
}

void WordSearchLookupForm::Word_SearchChange(Component*) {
    // Runs on every change, so emptying the edit disables the button again.
    SearchButton()->SetEnabled(!Word_Search->Text().isEmpty());
}

}  // namespace forms
