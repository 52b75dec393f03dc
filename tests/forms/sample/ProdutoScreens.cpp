/*
 * Builds a product list form and the record editor it opens, together with the table they work on.
 * The list holds the SELECT and the insert, update and delete statements; the editor's fields bind
 * to the data source the list passes in, so editing happens on the list's own dataset and not on a
 * copy. New, alter and delete take the same path: a button handler, a freshly created editor, then
 * one editor call on MainTable. Starting an insert fires MainTableAfterInsert, which fills the ID
 * that the editor shows read-only.
 */
#include "ProdutoScreens.h"

#include "frame/datamodule/LibraryQuery.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Create.h"

#include <QFormLayout>

#include <memory>

namespace forms::sample {

using namespace platform::ui;
using platform::data::DataSet;
using platform::data::Query;

void CreateProdutoTable(Query& executor) {
    // Assigning the whole list replaces whatever text the query held before. DESCRICAO is
    // mandatory while PRECO may stay null, and NUMBER(12,2) leaves ten digits before the decimal
    // point.
    executor.SQL() = QStringList{
        QStringLiteral("CREATE TABLE ORVEK.TESTE_PRODUTO (ID NUMBER(10) NOT NULL PRIMARY KEY, "
                       "DESCRICAO VARCHAR2(60) NOT NULL, PRECO NUMBER(12,2))")};
    executor.ExecSQL();
}

// --- the editor
// -----------------------------------------------------------------------------------

TF_ProdutoDetalhe::TF_ProdutoDetalhe(Component* owner, platform::data::DataSource* source)
    : TF_DetailGrid5(owner) {
    SetName(QStringLiteral("F_ProdutoDetalhe"));
    SetCaption(QStringLiteral("Produto"));
    SetClientWidth(420);
    SetClientHeight(150);

    Panel_Dados = Create<Panel>(this, "Panel_Dados", this);
    Panel_Dados->SetAlign(Align::alClient);
    Panel_Dados->SetBevelOuter(BevelKind::bvNone);
    auto* fields = new QFormLayout;
    fields->setContentsMargins(12, 12, 12, 12);

    // The label and edit parameters are references to the member pointers, so each call also sets
    // the members. With name "ID" the components become Label_ID and DBEdit_ID.
    auto field = [&](Label*& label, DBEdit*& edit, const char* name, const QString& caption,
                     const QString& dataField, int width) {
        label = Create<Label>(this, QStringLiteral("Label_") + QString::fromLatin1(name),
                              Panel_Dados, caption);
        edit = Create<DBEdit>(this, QStringLiteral("DBEdit_") + QString::fromLatin1(name),
                              Panel_Dados);
        edit->SetDataSource(source);
        edit->SetDataField(dataField);
        edit->Widget()->setFixedWidth(width);
        label->SetFocusControl(edit);
        fields->addRow(label->Widget(), edit->Widget());
    };
    field(Label_ID, DBEdit_ID, "ID", QStringLiteral("&Código"), QStringLiteral("ID"), 80);
    field(Label_Descricao, DBEdit_Descricao, "Descricao", QStringLiteral("&Descrição"),
          QStringLiteral("DESCRICAO"), 280);
    field(Label_Preco, DBEdit_Preco, "Preco", QStringLiteral("&Preço"), QStringLiteral("PRECO"),
          120);
    Panel_Dados->SetContentLayout(fields);
    // The key is assigned by the list when a record is inserted and is not part of the UPDATE's
    // SET list, so it is shown but neither typed nor reached with Tab.
    DBEdit_ID->SetReadOnly(true);
    DBEdit_ID->SetTabStop(false);
    SetActiveControl(DBEdit_Descricao);
}

// --- the list
// -------------------------------------------------------------------------------------

TF_ProdutoLista::TF_ProdutoLista(Component* owner) : TF_EntryGrid5(owner) {
    SetName(QStringLiteral("F_ProdutoLista"));
    SetCaption(QStringLiteral("Produtos"));
    SetKeyPreview(true);
    SetClientWidth(560);
    SetClientHeight(320);

    DBGrid1 = Create<platform::grid::DBGrid>(this, "DBGrid1", this);
    DBGrid1->SetAlign(Align::alClient);
    DBGrid1->SetDataSource(&DS_MainTable);
    DBGrid1->AddColumn(QStringLiteral("ID"), QStringLiteral("Código"), 70);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280);
    DBGrid1->AddColumn(QStringLiteral("PRECO"), QStringLiteral("Preço"), 100);
    bindEvent(DBGrid1->OnTitleClick, this, &TF_ProdutoLista::CliqueTitulo);
    // The handler is called directly here, which would bypass a disabled button; testing Enabled()
    // makes a double click obey the same state as B_Altera.
    DBGrid1->OnDblClick = [this](Component* sender) {
        if (B_Altera->Enabled()) B_AlteraClick(sender);
    };
    // Grid is inherited, not declared in this class; it has to point at the grid created above for
    // base code that works through it.
    Grid = DBGrid1;

    // The inner SELECT is wrapped so that a condition placed after it can refer to the result
    // columns by name. The order of the lines matters: a WHERE has to come before the ORDER BY.
    MainTable.SQL() = QStringList{
        QStringLiteral("SELECT * FROM (SELECT ID, DESCRICAO, PRECO FROM ORVEK.TESTE_PRODUTO)"),
        QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY \"ID\"")};
    UPD_MainTable.InsertSQL() =
        QStringList{QStringLiteral("INSERT INTO ORVEK.TESTE_PRODUTO (ID, DESCRICAO, PRECO)"),
                    QStringLiteral("VALUES (:ID, :DESCRICAO, :PRECO)")};
    // :OLD_ID carries the key as it was before the edit, which is what finds the stored row.
    UPD_MainTable.ModifySQL() = QStringList{
        QStringLiteral("UPDATE ORVEK.TESTE_PRODUTO SET DESCRICAO = :DESCRICAO, PRECO = :PRECO"),
        QStringLiteral("WHERE ID = :OLD_ID")};
    UPD_MainTable.DeleteSQL() =
        QStringList{QStringLiteral("DELETE FROM ORVEK.TESTE_PRODUTO WHERE ID = :OLD_ID")};

    // B_NovoClick is introduced by this class, so it is bound here; the alter and delete handlers
    // override base methods and get no binding of their own in this constructor.
    bindClick(B_Novo, this, &TF_ProdutoLista::B_NovoClick);
    bindEvent(MainTable.AfterInsert, this, &TF_ProdutoLista::MainTableAfterInsert);
}

// Passing DS_MainTable is what ties the editor to the list's records. The editor lives just for
// the call, so an operation must not keep the reference it receives.
template <class Operation>
void TF_ProdutoLista::WithEditor(Operation operation) {
    std::unique_ptr<TF_ProdutoDetalhe, FreeDeleter> editor(
        CreateForm<TF_ProdutoDetalhe>(this, &DS_MainTable));
    operation(*editor);
}

void TF_ProdutoLista::B_NovoClick(Component*) {
    WithEditor([this](TF_ProdutoDetalhe& editor) { editor.NovoRegistro(MainTable); });
}

void TF_ProdutoLista::B_AlteraClick(Component* sender) {
    // The base handler goes first; if it throws, no editor is created and the record is not
    // touched.
    TF_EntryGrid5::B_AlteraClick(sender);
    WithEditor([this](TF_ProdutoDetalhe& editor) { editor.AlteraRegistro(MainTable); });
}

void TF_ProdutoLista::B_ExcluiClick(Component* sender) {
    TF_EntryGrid5::B_ExcluiClick(sender);
    WithEditor([this](TF_ProdutoDetalhe& editor) { editor.ExcluiRegistro(MainTable, true, 0); });
}

// Reads the highest ID from the table itself, so rows hidden by a filter in the list count too. An
// empty table gives NVL(NULL, 0) + 1 = 1, and a highest ID of 7 gives 8. An aggregate without
// GROUP BY returns exactly one row, which is why the result is read without an Eof check.
void TF_ProdutoLista::MainTableAfterInsert(DataSet& DataSet) {
    frame::LibraryQuery next;
    next.SQL().Add(QStringLiteral("SELECT NVL(MAX(ID), 0) + 1 PROXIMO FROM ORVEK.TESTE_PRODUTO"));
    next.Open();
    DataSet.FieldByName(QStringLiteral("ID"))
        .SetAsInteger(next.FieldByName(QStringLiteral("PROXIMO")).AsInteger());
}

}  // namespace forms::sample
