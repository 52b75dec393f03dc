/*
 * Exercises the data-bound controls against in-memory datasets, in both directions: what they show
 * for the current record, and when user input reaches the field. DataForm fills an orders table
 * and a clients table, then binds its controls to the orders through DS_Orders, with the lookup
 * box taking its list from DS_Clients. The tests drive focus, typing and clicks, then compare
 * control text, field values and the dataset state. Typed text stays pending in the control until
 * the focus leaves or the dataset posts, so the order of those steps matters in the tests.
 */
#include <QDateTime>

#include <stdexcept>

#include "EntryForm.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/testing/Driver.h"

namespace platform::ui::test {
namespace {

namespace drive = platform::ui::testing;
using data::MemoryDataset;

// Orders with a client code, a name, a closed flag, a kind, a delivery date and an amount; and
// the clients they point at.
class DataForm : public EntryForm {
  public:
    // Builds the data before the controls: fields are defined, the datasets created and filled,
    // and then the sources and controls attached. The tests rely on the exact rows, for example
    // that the first order has client 10, "S" and "E".
    DataForm() {
        Orders.FieldDefs().Add("CLIENTE", data::ftInteger);
        Orders.FieldDefs().Add("NOME", data::ftString, 10);
        Orders.FieldDefs().Add("FECHADO", data::ftString, 1);
        Orders.FieldDefs().Add("TIPO", data::ftString, 1);
        Orders.FieldDefs().Add("DATA_ENTREGA", data::ftDateTime);
        Orders.FieldDefs().Add("VALOR", data::ftFloat);
        Orders.CreateDataSet();
        AddOrder(10, "primeiro", "S", "E", QDate(2026, 3, 5), 1234.5);
        // An invalid QDate makes AddOrder leave the delivery date unset, which gives the tests a
        // record with an empty date.
        AddOrder(20, "segundo", "N", "R", QDate(), 0);
        // Appending leaves the dataset on the last row added, so both datasets are moved back to
        // their first row before use.
        Orders.First();
        Clients.FieldDefs().Add("CODIGO", data::ftInteger);
        Clients.FieldDefs().Add("RAZAO", data::ftString, 30);
        Clients.CreateDataSet();
        // The first element spells out std::pair to give the list its element type; the other
        // braces then convert to it.
        for (auto [code, name] :
             {std::pair{10, "Frigorífico Sul"}, {20, "Mercado Norte"}, {30, "Açougue Leste"}}) {
            Clients.Append();
            Clients.FieldByName("CODIGO").SetAsInteger(code);
            Clients.FieldByName("RAZAO").SetAsString(QString::fromUtf8(name));
            Clients.Post();
        }
        Clients.First();
        DS_Orders.SetDataSet(&Orders);
        DS_Clients.SetDataSet(&Clients);

        DBEdit1 = Bind(Make<DBEdit>("DBEdit1", Panel1), "NOME");
        DBEdit1->SetBounds(140, 8, 120, 21);
        DBCheckBox1 = Bind(Make<DBCheckBox>("DBCheckBox1", Panel1), "FECHADO");
        DBCheckBox1->SetValueChecked("S");
        DBCheckBox1->SetValueUnchecked("N");
        DBLookup1 = Bind(Make<DBLookupComboBox>("DBLookup1", Panel1), "CLIENTE");
        // The box translates a code into a name: CLIENTE 10 is looked up in CODIGO and shown as
        // that row's RAZAO, "Frigorífico Sul".
        DBLookup1->SetListSource(&DS_Clients);
        DBLookup1->SetKeyField("CODIGO");
        DBLookup1->SetListField("RAZAO");
        DBRadioGroup1 = Bind(Make<DBRadioGroup>("DBRadioGroup1", Panel1), "TIPO");
        // Items and Values pair up by position: a stored "E" selects index 0, "Equipe", and "R"
        // selects index 1, "Região".
        DBRadioGroup1->Items().SetText("Equipe\nRegião");
        DBRadioGroup1->Values().SetText("E\nR");
        DBDate1 = Bind(Make<DBDateEdit>("DBDate1", Panel1), "DATA_ENTREGA");
        DBValor = Bind(Make<DBNumEdit>("DBValor", Panel1), "VALOR");
        DBText1 = Bind(Make<DBText>("DBText1", Panel1), "NOME");
    }
    void AddOrder(int client, const char* name, const char* closed, const char* kind, QDate date,
                  double value) {
        Orders.Append();
        Orders.FieldByName("CLIENTE").SetAsInteger(client);
        Orders.FieldByName("NOME").SetAsString(QString::fromUtf8(name));
        Orders.FieldByName("FECHADO").SetAsString(closed);
        Orders.FieldByName("TIPO").SetAsString(kind);
        if (date.isValid())
            Orders.FieldByName("DATA_ENTREGA").SetAsDateTime(QDateTime(date, QTime(0, 0)));
        Orders.FieldByName("VALOR").SetAsFloat(value);
        Orders.Post();
    }
    // Returns the control with its concrete type, so a control can be made, bound and stored in
    // its member in one expression.
    template <class T>
    T* Bind(T* control, const QString& field) {
        control->SetDataSource(&DS_Orders);
        control->SetDataField(field);
        return control;
    }
    QString Value(const char* field) { return Orders.FieldByName(field).AsString(); }

    // The datasets are declared before the sources that point at them, so the sources are
    // destroyed first.
    MemoryDataset Orders;
    MemoryDataset Clients;
    data::DataSource DS_Orders;
    data::DataSource DS_Clients;
    DBEdit* DBEdit1;
    DBCheckBox* DBCheckBox1;
    DBLookupComboBox* DBLookup1;
    DBRadioGroup* DBRadioGroup1;
    DBDateEdit* DBDate1;
    DBNumEdit* DBValor;
    DBText* DBText1;
};

using DataControlsTest = UiTest;

TEST_F(DataControlsTest, ControlsShowTheCurrentRecordAndFollowScrolling) {
    DataForm form;
    form.Show();
    struct Expect {
        const char* name;
        QString edit;
        bool checked;
        QString client;
        int kind;
        QString date;
        QString value;
    };
    // Expected display of the two orders. The amount 1234.5 appears as "1.234,50", with a point
    // for thousands, a decimal comma and two places; the missing date is an empty string and an
    // amount of 0 is "0,00".
    const Expect first{"first", "primeiro", true, "Frigorífico Sul", 0, "05/03/2026", "1.234,50"};
    const Expect second{"second", "segundo", false, "Mercado Norte", 1, "", "0,00"};
    for (const Expect* e : {&first, &second}) {
        SCOPED_TRACE(e->name);
        EXPECT_EQ(form.DBEdit1->Text(), e->edit);
        EXPECT_EQ(form.DBText1->Caption(), e->edit);
        EXPECT_EQ(form.DBCheckBox1->Checked(), e->checked);
        EXPECT_EQ(form.DBLookup1->Text(), e->client);
        EXPECT_EQ(form.DBRadioGroup1->ItemIndex(), e->kind);
        // The text is read only when a date is present, so the check does not depend on what an
        // empty date edit displays.
        EXPECT_EQ(form.DBDate1->IsEmpty() ? QString() : form.DBDate1->Text(), e->date);
        EXPECT_EQ(form.DBValor->Text(), e->value);
        // Moves to the second order for the next pass; the controls must follow without being
        // told.
        form.Orders.Next();
    }
    EXPECT_EQ(form.Orders.State(), data::dsBrowse);  // showing never edits
}

TEST_F(DataControlsTest, TypingEditsTheRecordAndTheFieldIsWrittenOnExitBeforeOnExit) {
    DataForm form;
    QString seenByOnExit;
    // Reads the field rather than the control, so it captures whether the write had already
    // happened when OnExit ran.
    form.DBEdit1->OnExit = [&](Component*) { seenByOnExit = form.Value("NOME"); };
    form.Show();
    drive::Focus(*form.DBEdit1);
    // With the old text selected, typing replaces it instead of adding to it.
    form.DBEdit1->SelectAll();
    drive::Type(*form.DBEdit1, "novo");
    EXPECT_EQ(form.Orders.State(), data::dsEdit);
    EXPECT_EQ(form.Value("NOME"), "primeiro");  // not yet written
    // Moving to another control is what triggers the write; DBText1, bound to the same field, then
    // shows the new value too.
    drive::Focus(*form.Edit1);
    EXPECT_EQ(form.Value("NOME"), "novo");
    EXPECT_EQ(seenByOnExit, "novo");
    EXPECT_EQ(form.DBText1->Caption(), "novo");
}

TEST_F(DataControlsTest, PostWritesThePendingTextOfTheFocusedEdit) {
    DataForm form;
    form.Show();
    drive::Focus(*form.DBEdit1);
    form.DBEdit1->SelectAll();
    drive::Type(*form.DBEdit1, "gravado");
    // The focus is still in DBEdit1, so no exit has written the text; Post itself has to collect
    // it before saving.
    form.Orders.Post();
    EXPECT_EQ(form.Value("NOME"), "gravado");
    EXPECT_EQ(form.Orders.State(), data::dsBrowse);
}

TEST_F(DataControlsTest, ChoicesWriteTheirStoredValues) {
    DataForm form;
    form.Show();
    // The first order is closed ("S"), so the box starts checked: the first click stores "N" and
    // the second brings back "S".
    drive::Click(*form.DBCheckBox1);
    EXPECT_EQ(form.Value("FECHADO"), "N");
    drive::Click(*form.DBCheckBox1);
    EXPECT_EQ(form.Value("FECHADO"), "S");
    drive::SelectItem(*form.DBRadioGroup1, 1);
    EXPECT_EQ(form.Value("TIPO"), "R");
    // Index 2 is the third client, whose key 30 is what goes into CLIENTE, not its name or
    // position.
    drive::SelectItem(*form.DBLookup1, 2);
    EXPECT_EQ(form.Value("CLIENTE"), "30");
    EXPECT_EQ(form.DBLookup1->KeyValue().toInt(), 30);
    EXPECT_EQ(form.Orders.State(), data::dsEdit);
    EXPECT_EQ(form.Clients.RecNo(), 1);  // reading the list left the clients where they were
}

TEST_F(DataControlsTest, DateAndNumberAreStoredTyped) {
    DataForm form;
    form.Show();
    drive::Focus(*form.DBDate1);
    form.DBDate1->SelectAll();
    // Only digits are typed; the control reads them as day, month and year, 31/12/2026.
    drive::Type(*form.DBDate1, "31122026");
    drive::Focus(*form.DBValor);
    EXPECT_EQ(form.Orders.FieldByName("DATA_ENTREGA").AsDateTime().date(), QDate(2026, 12, 31));
    form.DBValor->SelectAll();
    // The decimal comma is parsed into the number 99.9, and on exit the text is reformatted to two
    // places.
    drive::Type(*form.DBValor, "99,9");
    drive::Focus(*form.Edit1);
    EXPECT_DOUBLE_EQ(form.Orders.FieldByName("VALOR").AsFloat(), 99.9);
    EXPECT_EQ(form.DBValor->Text(), "99,90");
}

TEST_F(DataControlsTest, AnInvalidDateKeepsTheFocusAndReportsTheError) {
    DataForm form;
    QStringList errors;
    // Collects what the application reports, since the failed exit reaches this handler and does
    // not throw into the test.
    Application().OnException = [&](std::exception_ptr e) { errors << ExceptionMessage(e); };
    form.Show();
    drive::Focus(*form.DBDate1);
    form.DBDate1->SelectAll();
    drive::Type(*form.DBDate1, "31022026");
    // February has no day 31, so the exit fails and the focus stays on the date. Comparing with a
    // one-element list also checks that the error is reported exactly once.
    drive::Focus(*form.Edit1);
    EXPECT_EQ(form.ActiveControl(), form.DBDate1);
    EXPECT_EQ(errors, QStringList{"'31/02/2026' is not a valid date"});
}

TEST_F(DataControlsTest, ChangesByCodeAreShownAndAReadOnlyFieldRefusesTyping) {
    DataForm form;
    form.Show();
    form.Orders.Edit();
    form.Orders.FieldByName("NOME").SetAsString("por código");
    form.Orders.FieldByName("FECHADO").SetAsString("N");
    // Checked before Post: the controls show a field change as soon as it is made.
    EXPECT_EQ(form.DBEdit1->Text(), "por código");
    EXPECT_FALSE(form.DBCheckBox1->Checked());
    form.Orders.Post();
    // Made read-only after Post, with the dataset back in browse state, so the last check can show
    // that refused typing does not start an edit.
    form.Orders.FieldByName("NOME").SetReadOnly(true);
    drive::Type(*form.DBEdit1, "x");
    EXPECT_EQ(form.DBEdit1->Text(), "por código");
    EXPECT_EQ(form.Orders.State(), data::dsBrowse);
}

TEST_F(DataControlsTest, ClosedDatasetShowsNothing) {
    DataForm form;
    form.Show();
    form.Orders.Close();
    EXPECT_EQ(form.DBEdit1->Text(), "");
    // An index of -1 means that nothing is selected.
    EXPECT_EQ(form.DBLookup1->ItemIndex(), -1);
    EXPECT_EQ(form.DBRadioGroup1->ItemIndex(), -1);
}

TEST_F(DataControlsTest, ALookupBoxWithoutAFieldMovesItsListToTheKeyShown) {
    DataForm form;
    // Has a list source but no data source or field, so its key is held by the box itself and
    // choosing one moves the clients dataset.
    auto* empresas = form.Make<DBLookupComboBox>("ComboEmpresa", form.Panel1);
    empresas->SetListSource(&form.DS_Clients);
    empresas->SetKeyField("CODIGO");
    empresas->SetListField("RAZAO");
    form.Show();
    EXPECT_EQ(empresas->Items().Count(), 3);
    // Clients stands on its first row, yet the box selects nothing until it is given a key.
    EXPECT_EQ(empresas->ItemIndex(), -1);
    empresas->SetKeyValue(20);
    EXPECT_EQ(empresas->Text(), "Mercado Norte");
    EXPECT_EQ(empresas->KeyValue().toInt(), 20);
    EXPECT_EQ(form.Clients.FieldByName("CODIGO").AsInteger(), 20);
    // A key of no row shows nothing and leaves the list where it is.
    empresas->SetKeyValue(99);
    EXPECT_EQ(empresas->ItemIndex(), -1);
    EXPECT_TRUE(empresas->KeyValue().isNull());
    EXPECT_EQ(form.Clients.FieldByName("CODIGO").AsInteger(), 20);
    // A pick by the user moves the list too, and the shown key outlives a re-read of the list.
    drive::SelectItem(*empresas, 2);
    EXPECT_EQ(form.Clients.FieldByName("CODIGO").AsInteger(), 30);
    // Moves the dataset to client 10 while the box shows 30, then renames that row. The list must
    // pick up the new name without the box changing its key to the current row.
    form.Clients.First();
    form.Clients.Edit();
    form.Clients.FieldByName("RAZAO").SetAsString("Frigorífico Sul S.A.");
    form.Clients.Post();
    EXPECT_EQ(empresas->Items()[0], "Frigorífico Sul S.A.");
    EXPECT_EQ(empresas->KeyValue().toInt(), 30);
    // A box bound to a field keeps its list where it is: SetKeyValue only shows the key.
    const int antes = form.Clients.FieldByName("CODIGO").AsInteger();
    form.DBLookup1->SetKeyValue(10);
    EXPECT_EQ(form.Clients.FieldByName("CODIGO").AsInteger(), antes);
}

}  // namespace
}  // namespace platform::ui::test
