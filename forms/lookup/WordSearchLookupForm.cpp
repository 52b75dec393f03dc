#include "forms/lookup/WordSearchLookupForm.h"

#include "forms/base/TF_Global_Form5.h"
#include "forms/lookup/LookupGridColumns.h"
#include "platform/data/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/BusyCursor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace forms {

using namespace platform::ui;

WordSearchLookupForm::WordSearchLookupForm(Component* owner, const WordSearchLookupOptions& options)
    : Form(owner), DataSource1(&Query), options_(options) {
    SetName(options.formName);
    SetCaption(QStringLiteral("Pesquisa "));
    SetBorderStyle(BorderStyle::bsSizeable);
    SetPosition(FormPosition::poScreenCenter);
    SetClientWidth(560);
    SetClientHeight(380);

    Query.SetName(QStringLiteral("Query"));
    Query.SetDatabaseName(QStringLiteral("Data_Base"));

    const ToolBarFrame frame = BuildToolBarFrame(*this);
    Panel_ToolBar = frame.Panel_ToolBar;
    ToolBar1 = frame.ToolBar1;
    B_OK = AddToolButton(*this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela =
        AddToolButton(*this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    searchButton_ =
        AddToolButton(*this, ToolBar1, options.searchButtonName, options.searchButtonCaption);
    searchButton_->SetEnabled(false);

    Panel1 = new Panel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetAlign(Align::alTop);
    Panel1->SetHeight(64);
    Panel1->SetBevelOuter(BevelKind::bvNone);

    ComboBox1 = new ComboBox(this);
    ComboBox1->SetName(QStringLiteral("ComboBox1"));
    ComboBox1->SetParent(Panel1);
    ComboBox1->SetStyle(ComboStyle::csDropDownList);

    ComboBox2 = new ComboBox(this);
    ComboBox2->SetName(QStringLiteral("ComboBox2"));
    ComboBox2->SetParent(Panel1);
    ComboBox2->SetStyle(ComboStyle::csDropDownList);
    for (const QString& operador : options.operators) ComboBox2->Items().Add(operador);

    Word_Search = new Edit(this);
    Word_Search->SetName(QStringLiteral("Word_Search"));
    Word_Search->SetParent(Panel1);

    RadioMaiuscula = new RadioButton(this);
    RadioMaiuscula->SetName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->SetParent(Panel1);
    RadioMaiuscula->SetCaption(QStringLiteral("&Maiúsculas"));
    RadioMinuscula = new RadioButton(this);
    RadioMinuscula->SetName(QStringLiteral("RadioMinuscula"));
    RadioMinuscula->SetParent(Panel1);
    RadioMinuscula->SetCaption(QStringLiteral("Mi&núsculas"));
    RadioIdentico = new RadioButton(this);
    RadioIdentico->SetName(QStringLiteral("RadioIdentico"));
    RadioIdentico->SetParent(Panel1);
    RadioIdentico->SetCaption(QStringLiteral("&Idêntico"));
    RadioMaiuscula->SetChecked(true);

    DBGrid1 = new platform::grid::DBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetParent(this);
    DBGrid1->SetAlign(Align::alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DataSource1);

    PopupMenu1 = new PopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddMenuItem(*this, PopupMenu1, QStringLiteral("Pesquisar1"),
                             options.searchMenuCaption, ShortCut(VK_F3));
    OK1 = AddMenuItem(*this, PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                      ShortCut(VK_RETURN));
    Cancela1 = AddMenuItem(*this, PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                           ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);

    PopupMenu2 = new PopupMenu(this);
    PopupMenu2->SetName(QStringLiteral("PopupMenu2"));
    Localizar1 = AddMenuItem(*this, PopupMenu2, QStringLiteral("Localizar1"),
                             QStringLiteral("Localizar"), ShortCut(VK_RETURN));
    Word_Search->SetPopupMenu(PopupMenu2);

    BuildLayout();

    OnShow = [this](Component* sender) { FormShow(sender); };
    B_OK->OnClick = [this](Component* sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](Component* sender) { B_CancelaClick(sender); };
    DBGrid1->OnDblClick = [this](Component* sender) { DBGrid1DblClick(sender); };
    DBGrid1->OnTitleClick = [this](platform::grid::DBGridColumn& column) {
        DBGrid1TitleClick(column);
    };
    OK1->OnClick = [this](Component* sender) { OK1Click(sender); };
    Cancela1->OnClick = [this](Component* sender) { Cancela1Click(sender); };
    Pesquisar1->OnClick = [this](Component* sender) { Pesquisar1Click(sender); };
    Localizar1->OnClick = [this](Component* sender) { Localizar1Click(sender); };
    Word_Search->OnKeyDown = [this](Component* sender, quint16& key, ShiftState shift) {
        Word_SearchKeyDown(sender, key, shift);
    };
    Word_Search->OnChange = [this](Component* sender) { Word_SearchChange(sender); };
    Query.AfterOpen = [this](platform::data::DataSet& dataSet) { QueryAfterOpen(dataSet); };
}

void WordSearchLookupForm::BuildLayout() {
    // Column and operator on the first row, the typed value and the case mode on the second.
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(8, 6, 8, 6);
    rows->setSpacing(6);
    auto* first = new QHBoxLayout;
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
    Query.Close();
    Query.SQL().Clear();
    for (const QString& line : ComposeLookupStatement(sql, orderField)) Query.SQL().Add(line);
    Query.Open();

    if (style == pgWordSearch) {
        searchButton_->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        ComboBox1->Items().Assign(Query.FieldNames());
        ComboBox1->SetItemIndex(defaultField - 1);
        if (options_.hidesRowid) {
            // The last ROWID entry goes; the selection stays on the column it was on.
            const QStringList names = ComboBox1->Items().List();
            for (int i = names.size() - 1; i >= 0; --i) {
                if (names.at(i).toUpper() != QLatin1String("ROWID")) continue;
                int selected = ComboBox1->ItemIndex();
                ComboBox1->Items().Delete(i);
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
        searchButton_->SetVisible(false);
        Panel1->SetVisible(false);
        Pesquisar1->SetEnabled(false);
        SetTag(0);
    }

    platform::core::Variant result = platform::core::Variant::Null();
    try {
        if (ShowModal() == mrOk && Query.Active())
            result = platform::core::Variant::FromQVariant(Query.Fields(resultField - 1).Value());
    } catch (...) {
        Query.Close();
        throw;
    }
    Query.Close();
    return result;
}

void WordSearchLookupForm::FormShow(Component*) {
    if (Tag() == 1) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else {
        DBGrid1->SetFocus();
    }
}

void WordSearchLookupForm::RunSearch() {
    BusyCursor busy;
    Query.Close();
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
        if (hidden) DBGrid1->reloadRows();
    }
    FitLookupColumns(*DBGrid1);
}

void WordSearchLookupForm::DBGrid1TitleClick(platform::grid::DBGridColumn& column) {
    BusyCursor busy;
    // Closing the query rebuilds the grid's columns: the name is taken first.
    const QString fieldName = column.FieldName();
    Query.Close();
    ReplaceLookupOrderBy(Query.SQL(), fieldName);
    Query.Open();
}

void WordSearchLookupForm::B_OKClick(Component*) {
    SetModalResult(mrOk);
}

void WordSearchLookupForm::B_CancelaClick(Component*) {
    SetModalResult(mrCancel);
}

void WordSearchLookupForm::DBGrid1DblClick(Component*) {
    B_OK->Click();
}

void WordSearchLookupForm::OK1Click(Component*) {
    B_OK->Click();
}

void WordSearchLookupForm::Cancela1Click(Component*) {
    B_Cancela->Click();
}

void WordSearchLookupForm::Pesquisar1Click(Component*) {
    searchButton_->Click();
}

void WordSearchLookupForm::Localizar1Click(Component*) {
    searchButton_->Click();
    DBGrid1->SetFocus();
}

void WordSearchLookupForm::Word_SearchKeyDown(Component*, quint16& key, ShiftState) {
    if (key == VK_RETURN) searchButton_->Click();
}

void WordSearchLookupForm::Word_SearchChange(Component*) {
    searchButton_->SetEnabled(!Word_Search->Text().isEmpty());
}

}  // namespace forms
