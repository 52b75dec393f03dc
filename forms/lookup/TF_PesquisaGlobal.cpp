#include "forms/lookup/TF_PesquisaGlobal.h"

#include "forms/base/TF_Global_Form5.h"
#include "forms/lookup/LookupGridColumns.h"
#include "forms/lookup/LookupStatement.h"
#include "forms/lookup/OrdenaGridPorTitulo.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"

#include <QHBoxLayout>

namespace forms {

using namespace platform::ui;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

RadioButton* addMode(Form& form, Panel* panel, const QString& name, const QString& caption,
                     const QString& hint) {
    auto* radio = new RadioButton(&form);
    radio->SetName(name);
    radio->SetParent(panel);
    radio->SetCaption(caption);
    radio->SetHint(hint);
    return radio;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(Component* owner) : Form(owner), DataSource1(&Query) {
    SetName(QStringLiteral("F_PesquisaGlobal"));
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
    B_Pesquisa =
        AddToolButton(*this, ToolBar1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"));
    B_OK = AddToolButton(*this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela =
        AddToolButton(*this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    Panel1 = new Panel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetAlign(Align::alTop);
    Panel1->SetHeight(40);
    Panel1->SetBevelOuter(BevelKind::bvNone);

    Word_Search = new Edit(this);
    Word_Search->SetName(QStringLiteral("Word_Search"));
    Word_Search->SetParent(Panel1);
    Word_Search->SetText(QStringLiteral("%"));

    Label1 = new Label(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetParent(Panel1);
    Label1->SetCaption(QStringLiteral("Modo de Pesquisa:"));

    RadioButton1 =
        addMode(*this, Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 =
        addMode(*this, Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 =
        addMode(*this, Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioButton1->SetChecked(true);

    DBGrid1 = new platform::grid::DBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetParent(this);
    DBGrid1->SetAlign(Align::alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DataSource1);

    PopupMenu1 = new PopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddMenuItem(*this, PopupMenu1, QStringLiteral("Pesquisar1"),
                             QStringLiteral("&Pesquisar"), ShortCut(VK_F3));
    OK1 = AddMenuItem(*this, PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                      ShortCut(VK_RETURN));
    Cancela1 = AddMenuItem(*this, PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                           ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);

    PopupMenu2 = new PopupMenu(this);
    PopupMenu2->SetName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = AddMenuItem(*this, PopupMenu2, QStringLiteral("Pesquisar2"),
                             QStringLiteral("&Localizar"), ShortCut(VK_RETURN));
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

    OnShow = [this](Component* sender) { FormShow(sender); };
    B_Pesquisa->OnClick = [this](Component* sender) { B_PesquisaClick(sender); };
    B_OK->OnClick = [this](Component* sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](Component* sender) { B_CancelaClick(sender); };
    DBGrid1->OnDblClick = [this](Component* sender) { DBGrid1DblClick(sender); };
    DBGrid1->OnTitleClick = [this](platform::grid::DBGridColumn& column) {
        DBGrid1TitleClick(column);
    };
    OK1->OnClick = [this](Component* sender) { OK1Click(sender); };
    Cancela1->OnClick = [this](Component* sender) { Cancela1Click(sender); };
    Pesquisar1->OnClick = [this](Component* sender) { Pesquisar1Click(sender); };
    Pesquisar2->OnClick = [this](Component* sender) { Pesquisar2Click(sender); };
    Query.AfterOpen = [this](platform::data::DataSet&) { FitLookupColumns(*DBGrid1); };
}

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
    platform::core::Variant result = platform::core::Variant::Null();
    try {
        if (ShowModal() == mrOk && Query.Active())
            result = platform::core::Variant::FromQVariant(Query.Fields(ResultField - 1).Value());
    } catch (...) {
        Query.Close();
        throw;
    }
    Query.Close();
    return result;
}

void TF_PesquisaGlobal::FormShow(Component*) {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->Clear();
    if (WordSearch) {
        Panel1->SetVisible(true);
        Word_Search->SetFocus();
        BindWordSearch();
    } else {
        Panel1->SetVisible(false);
    }
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(Component*) {
    BindWordSearch();
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_OKClick(Component*) {
    SetModalResult(mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick(Component*) {
    SetModalResult(mrCancel);
}

void TF_PesquisaGlobal::DBGrid1DblClick(Component*) {
    B_OK->Click();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(platform::grid::DBGridColumn& column) {
    OrdenaGridPorTitulo(*DBGrid1, column);
}

void TF_PesquisaGlobal::OK1Click(Component*) {
    B_OK->Click();
}

void TF_PesquisaGlobal::Cancela1Click(Component*) {
    B_Cancela->Click();
}

void TF_PesquisaGlobal::Pesquisar1Click(Component*) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(Component*) {
    B_Pesquisa->Click();
    DBGrid1->SetFocus();
}

}  // namespace forms
