#include "SampleEditor.h"

#include "platform/data/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Create.h"

#include <QGridLayout>

namespace forms::test {

using namespace platform::ui;

namespace {

template <class T>
T* newField(TF_EditorTeste* form, const QString& name, const QString& field) {
    auto* edit = Create<T>(form, name, form->Panel_Dados);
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

    B_Imprime = Create<SpeedButton>(this, "B_Imprime", ToolBar1, "&Imprime");
    B_Imprime->SetEnabled(false);

    Panel_Dados = Create<Panel>(this, "Panel_Dados", this);
    Panel_Dados->SetAlign(Align::alClient);
    Panel_Dados->SetBevelOuter(BevelKind::bvNone);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    Panel_Dados->SetContentLayout(grid);

    auto* label1 = Create<Label>(this, "Label1", Panel_Dados, "Código");
    DBEdit_Codigo =
        newField<DBEdit>(this, QStringLiteral("DBEdit_Codigo"), QStringLiteral("CODIGO"));
    auto* label2 = Create<Label>(this, "Label2", Panel_Dados, "Nome");
    DBEdit_Nome = newField<DBEdit>(this, QStringLiteral("DBEdit_Nome"), QStringLiteral("NOME"));
    auto* label3 = Create<Label>(this, "Label3", Panel_Dados, "Valor");
    DBEdit_Valor =
        newField<DBNumEdit>(this, QStringLiteral("DBEdit_Valor"), QStringLiteral("VALOR"));
    DBGrid1 = Create<platform::grid::DBGrid>(this, "DBGrid1", Panel_Dados);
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

    bindEvent(DBEdit_Nome->OnExit, this, &TF_EditorTeste::DBEdit_NomeExit);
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
