#include "SampleEditor.h"

#include "platform/data/Field.h"
#include "platform/ui/Containers.h"

#include <QGridLayout>

namespace forms::test {

using namespace platform::ui;

namespace {

Label* newLabel(Component* owner, WinControl* parent, const QString& name, const QString& caption) {
    auto* label = new Label(owner);
    label->SetName(name);
    label->SetParent(parent);
    label->SetCaption(caption);
    return label;
}

template <class T>
T* newField(TF_EditorTeste* form, const QString& name, const QString& field) {
    auto* edit = new T(form);
    edit->SetName(name);
    edit->SetParent(form->Panel_Dados);
    edit->SetDataSource(&form->DS_Editor);
    edit->SetDataField(field);
    return edit;
}

}  // namespace

TF_EditorTeste::TF_EditorTeste(Component* owner) : TF_DetailGrid5(owner) {
    SetName(QStringLiteral("F_EditorTeste"));
    SetCaption(QStringLiteral("Cadastro de Teste"));
    SetClientWidth(460);
    SetClientHeight(330);

    B_Imprime = new SpeedButton(this);
    B_Imprime->SetName(QStringLiteral("B_Imprime"));
    B_Imprime->SetParent(ToolBar1);
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));
    B_Imprime->SetEnabled(false);

    Panel_Dados = new Panel(this);
    Panel_Dados->SetName(QStringLiteral("Panel_Dados"));
    Panel_Dados->SetParent(this);
    Panel_Dados->SetAlign(Align::alClient);
    Panel_Dados->SetBevelOuter(BevelKind::bvNone);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    Panel_Dados->SetContentLayout(grid);

    Label* label1 = newLabel(this, Panel_Dados, QStringLiteral("Label1"), QStringLiteral("Código"));
    DBEdit_Codigo =
        newField<DBEdit>(this, QStringLiteral("DBEdit_Codigo"), QStringLiteral("CODIGO"));
    Label* label2 = newLabel(this, Panel_Dados, QStringLiteral("Label2"), QStringLiteral("Nome"));
    DBEdit_Nome = newField<DBEdit>(this, QStringLiteral("DBEdit_Nome"), QStringLiteral("NOME"));
    Label* label3 = newLabel(this, Panel_Dados, QStringLiteral("Label3"), QStringLiteral("Valor"));
    DBEdit_Valor =
        newField<DBNumEdit>(this, QStringLiteral("DBEdit_Valor"), QStringLiteral("VALOR"));
    DBGrid1 = new platform::grid::DBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetParent(Panel_Dados);
    DBGrid1->SetDataSource(&DS_Editor);
    DBGrid1->SetReadOnly(false);
    DBGrid1->SetPopupMenu(PopupMenu2);
    DBGrid1->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
    DBGrid1->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 240);
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);

    grid->addWidget(label1->Widget(), 0, 0);
    grid->addWidget(DBEdit_Codigo->Widget(), 0, 1);
    grid->addWidget(label2->Widget(), 1, 0);
    grid->addWidget(DBEdit_Nome->Widget(), 1, 1);
    grid->addWidget(label3->Widget(), 2, 0);
    grid->addWidget(DBEdit_Valor->Widget(), 2, 1);
    grid->addWidget(DBGrid1->Widget(), 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    DBEdit_Nome->OnExit = [this](Component* sender) { DBEdit_NomeExit(sender); };
    // The first field the user types in when the editor shows.
    SetActiveControl(DBEdit_Codigo);
}

void TF_EditorTeste::DBEdit_NomeExit(Component* sender) {
    ++nomeExitCount;
    nomeExitSender = sender;
    platform::data::DataSet* data = DS_Editor.DataSet();
    if (!data || !data->Active()) return;
    platform::data::Field& nome = data->FieldByName(QStringLiteral("NOME"));
    const QString upper = nome.AsString().toUpper();
    if (nome.AsString() != upper) {
        data->Edit();
        nome.SetAsString(upper);
    }
}

void TF_EditorTeste::FormShow(Component* sender) {
    TF_DetailGrid5::FormShow(sender);
    ++showCount;
}

}  // namespace forms::test
