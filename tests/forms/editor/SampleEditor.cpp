/*
 * Builds a small record editor in code on top of either editor base and lets tests watch its
 * events. The shared constructor creates the panel first, then the data-bound fields and the grid,
 * which all share the one data source DS_Editor, and last hooks up the exit handler.
 * TF_EditorTeste2 then adds a memo to the finished layout. The handlers count their runs in public
 * fields that a test can read.
 */
#include "SampleEditor.h"

#include "platform/data/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Create.h"

#include <QGridLayout>

namespace forms::test {

using namespace platform::ui;

namespace {

// Needs form->Panel_Dados to exist already, because the panel is passed on as the parent of the
// new control.
template <class T, class Form>
T* newField(Form* form, const QString& name, const QString& field) {
    auto* edit = Create<T>(form, name, form->Panel_Dados);
    edit->SetDataSource(&form->DS_Editor);
    edit->SetDataField(field);
    return edit;
}

}  // namespace

template <class Base>
SampleEditorOn<Base>::SampleEditorOn(Component* owner, const QString& name) : Base(owner) {
    // Base is a template parameter, so inherited members are reached through this->; the plain
    // names would not be looked up in it.
    this->SetName(name);
    this->SetCaption(QStringLiteral("Cadastro de Teste"));
    this->SetClientWidth(460);
    this->SetClientHeight(330);

    B_Imprime = Create<SpeedButton>(this, "B_Imprime", this->ToolBar1, "&Imprime");
    B_Imprime->SetEnabled(false);

    Panel_Dados = Create<Panel>(this, "Panel_Dados", this);
    Panel_Dados->SetAlign(Align::alClient);
    Panel_Dados->SetBevelOuter(BevelKind::bvNone);
    auto* grid = new QGridLayout;
    layout_ = grid;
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
    DBGrid1->SetPopupMenu(this->PopupMenu2);
    DBGrid1->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
    DBGrid1->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 240);
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);

    grid->addWidget(label1->Widget(), 0, 0);
    grid->addWidget(DBEdit_Codigo->Widget(), 0, 1);
    grid->addWidget(label2->Widget(), 1, 0);
    grid->addWidget(DBEdit_Nome->Widget(), 1, 1);
    grid->addWidget(label3->Widget(), 2, 0);
    grid->addWidget(DBEdit_Valor->Widget(), 2, 1);
    // The grid spans both columns of row 3, the only row that stretches, which leaves row 4 free
    // for a descendant.
    grid->addWidget(DBGrid1->Widget(), 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    bindEvent(DBEdit_Nome->OnExit, this, &SampleEditorOn::DBEdit_NomeExit);
    // The first field the user types in when the editor shows.
    this->SetActiveControl(DBEdit_Codigo);
}

template <class Base>
void SampleEditorOn<Base>::DBEdit_NomeExit(Component* sender) {
    // Counts before the dataset check, so an exit with no open dataset is counted too.
    ++nomeExitCount;
    nomeExitSender = sender;
    platform::data::DataSet* data = DS_Editor.DataSet();
    if (!data || !data->Active()) return;
    platform::data::Field& nome = data->FieldByName(QStringLiteral("NOME"));
    const QString upper = nome.AsString().toUpper();
    // Edit() is called only when the text changes: "Ana" becomes "ANA", while leaving "ANA" does
    // not put the record into edit mode.
    if (nome.AsString() != upper) {
        data->Edit();
        nome.SetAsString(upper);
    }
}

template <class Base>
void SampleEditorOn<Base>::FormShow(Component* sender) {
    Base::FormShow(sender);
    ++showCount;
}

// The member bodies live in this source file, so both bases are instantiated here for other files
// to link against.
template class SampleEditorOn<TF_DetailGrid5>;
template class SampleEditorOn<TF_DetailGrid2>;

TF_EditorTeste2::TF_EditorTeste2(Component* owner)
    : SampleEditorOn(owner, QStringLiteral("F_EditorTeste2")) {
    auto* label4 = Create<Label>(this, "Label4", Panel_Dados, "Observação");
    Memo_Obs = Create<Memo>(this, "Memo_Obs", Panel_Dados);
    // Row 4 lies below the grid that the shared constructor put in row 3.
    layout_->addWidget(label4->Widget(), 4, 0);
    layout_->addWidget(Memo_Obs->Widget(), 4, 1);
    FirstTabField = DBEdit_Nome;
}

}  // namespace forms::test
