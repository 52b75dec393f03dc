// Date, time and number edits refuse, when the focus leaves them, a text that is not what they
// hold: the error dialog is shown, the focus stays, the value is the one they held before.

#include <functional>

#include "EntryForm.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/NumericEdits.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"

namespace platform::ui::test {
namespace {

namespace drive = platform::ui::testing;
using drive::DialogScript;

// The edits on one form: plain ones with a value set by code, and data-aware ones over a
// record holding the same values.
class ValidationForm : public EntryForm {
  public:
    // The record is posted before the data source is attached, so the data-aware edits start on a
    // stored record and not on one still being inserted. The plain edits start from the same
    // values, 5 March 2026 and 12.5, so the cases can expect the same old value from both kinds.
    ValidationForm() {
        Record.FieldDefs().Add("ENTREGA", data::ftDateTime);
        Record.FieldDefs().Add("VALOR", data::ftFloat);
        Record.CreateDataSet();
        Record.Append();
        Record.FieldByName("ENTREGA").SetAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        Record.FieldByName("VALOR").SetAsFloat(12.5);
        Record.Post();
        Source.SetDataSet(&Record);

        Data = Make<DateEdit>("Data", Panel1);
        Data->SetDateValue(QDate(2026, 3, 5));
        Hora = Make<TimeEdit>("Hora", Panel1);
        Hora->SetTimeValue(QTime(6, 45));
        Valor = Make<NumEdit>("Valor", Panel1);
        Valor->SetValue(12.5);
        DBData = Make<DBDateEdit>("DBData", Panel1);
        DBData->SetDataSource(&Source);
        DBData->SetDataField("ENTREGA");
        DBValor = Make<DBNumEdit>("DBValor", Panel1);
        DBValor->SetDataSource(&Source);
        DBValor->SetDataField("VALOR");
        int top = 8;
        for (Control* c : std::initializer_list<Control*>{Data, Hora, Valor, DBData, DBValor}) {
            c->SetBounds(140, top, 90, 21);
            top += 28;
        }
    }

    data::MemoryDataset Record;
    data::DataSource Source;
    DateEdit* Data;
    TimeEdit* Hora;
    NumEdit* Valor;
    DBDateEdit* DBData;
    DBNumEdit* DBValor;
};

using EditValidationTest = UiTest;

// Each case builds its own form, so no refused text or changed record carries over to the next.
// The input replaces the old text, the move to Edit1 is refused, and then the emptied edit has to
// let the focus go.
TEST_F(EditValidationTest, TextsThatAreNoDateTimeOrNumberAreRefusedOnLeaving) {
    struct Case {
        const char* name;
        std::function<Edit*(ValidationForm&)> edit;
        std::function<void(Edit&)> enter;  // the user's input, the old text selected
        QString shown;                     // the text the edit then holds
        // Used twice: handed to the script together with the answer, and compared with the text of
        // the dialog that was shown.
        QString error;
        // The value code reads while the text is refused: the one held before.
        std::function<QString(ValidationForm&)> value;
        QString before;
    };
    // The inner function keeps its own copy of the text, because it runs long after the argument
    // is gone.
    auto type = [](const QString& text) { return [text](Edit& edit) { drive::Type(edit, text); }; };
    auto paste = [](const QString& text) {
        return [text](Edit& edit) { drive::Paste(edit, text); };
    };
    auto date = [](ValidationForm& f) { return f.Data->DateValue().toString(Qt::ISODate); };
    auto time = [](ValidationForm& f) { return f.Hora->TimeValue().toString(); };
    // QString::number writes a point whatever the locale, so this reads 12.5 where AsString of the
    // record's field gives 12,5.
    auto valor = [](ValidationForm& f) { return QString::number(f.Valor->Value()); };
    // Reads the record and not the edit, so the case shows that the refused date did not reach the
    // field.
    auto dbDate = [](ValidationForm& f) {
        return f.Record.FieldByName("ENTREGA").AsDateTime().date().toString(Qt::ISODate);
    };
    auto dbValor = [](ValidationForm& f) { return f.Record.FieldByName("VALOR").AsString(); };
    // Only digits are typed for dates and times; the edit supplies the separators, so 1203 already
    // shows as 12/03/ and lacks just the year. Letters have to be pasted into the number edits, as
    // typed ones are dropped.
    const std::vector<Case> cases = {
        {"31 February", [](ValidationForm& f) { return f.Data; }, type("31022026"), "31/02/2026",
         "'31/02/2026' is not a valid date", date, "2026-03-05"},
        {"99/99/9999", [](ValidationForm& f) { return f.Data; }, type("99999999"), "99/99/9999",
         "'99/99/9999' is not a valid date", date, "2026-03-05"},
        {"a date typed in part", [](ValidationForm& f) { return f.Data; }, type("1203"), "12/03/",
         "'12/03/' is not a valid date", date, "2026-03-05"},
        {"25:99", [](ValidationForm& f) { return f.Hora; }, type("2599"), "25:99",
         "'25:99' is not a valid time", time, "06:45:00"},
        {"abc pasted into a number", [](ValidationForm& f) { return f.Valor; }, paste("abc"), "abc",
         "'abc' is not a valid floating point value", valor, "12.5"},
        {"31 February in a data-aware edit", [](ValidationForm& f) { return f.DBData; },
         type("31022026"), "31/02/2026", "'31/02/2026' is not a valid date", dbDate, "2026-03-05"},
        {"abc pasted into a data-aware number", [](ValidationForm& f) { return f.DBValor; },
         paste("abc"), "abc", "'abc' is not a valid floating point value", dbValor, "12,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValidationForm form;
        Edit* edit = c.edit(form);
        form.Show();
        ASSERT_TRUE(drive::Focus(*edit));
        edit->SelectAll();
        c.enter(*edit);
        EXPECT_EQ(edit->Text(), c.shown);
        {
            // The answer is set up before the focus moves, because the dialog opens and closes
            // within that Focus call.
            DialogScript dialogs;
            dialogs.AnswerMessageDlg(MsgDlgType::mtError, mrOk, c.error);
            EXPECT_FALSE(drive::Focus(*form.Edit1));
            EXPECT_EQ(form.ActiveControl(), edit);
            // Stops the test on failure, as front() on an empty list is undefined. A count of one
            // also shows that the refusal is not reported twice.
            ASSERT_EQ(dialogs.Shown().size(), 1u);
            EXPECT_EQ(dialogs.Shown().front().text, c.error);
            EXPECT_EQ(dialogs.Shown().front().caption, "Error");
        }
        EXPECT_EQ(c.value(form), c.before);
        // Cleared, the edit lets the focus go.
        edit->SelectAll();
        drive::PressKeyIn(*edit, VK_DELETE);
        EXPECT_TRUE(drive::Focus(*form.Edit1));
    }
}

// The focus goes from edit to edit, so each move is also the leaving of the one before, and the
// last goes to Edit1 in order to leave DBValor.
TEST_F(EditValidationTest, ValidTextsAreTakenOnLeaving) {
    ValidationForm form;
    form.Show();
    drive::Focus(*form.DBData);
    form.DBData->SelectAll();
    // 2028 is a leap year, so 29 February is a real date.
    drive::Type(*form.DBData, "29022028");
    drive::Focus(*form.Hora);
    form.Hora->SelectAll();
    drive::Type(*form.Hora, "2359");
    drive::Focus(*form.DBValor);
    form.DBValor->SelectAll();
    // Point for thousands and comma for decimals: 1.234,5 is 1234.5, and after leaving, the text
    // has gained its second decimal, 1.234,50.
    drive::Paste(*form.DBValor, "1.234,5");
    EXPECT_TRUE(drive::Focus(*form.Edit1));
    EXPECT_EQ(form.Record.FieldByName("ENTREGA").AsDateTime().date(), QDate(2028, 2, 29));
    EXPECT_EQ(form.Hora->TimeValue(), QTime(23, 59));
    EXPECT_DOUBLE_EQ(form.Record.FieldByName("VALOR").AsFloat(), 1234.5);
    EXPECT_EQ(form.DBValor->Text(), "1.234,50");
}

TEST_F(EditValidationTest, LettersTypedIntoANumberNeverReachIt) {
    ValidationForm form;
    form.Show();
    drive::Focus(*form.Valor);
    form.Valor->SelectAll();
    // The whole text is selected, yet a refused letter must not delete it: the edit still shows
    // 12,50 and can be left.
    drive::Type(*form.Valor, "abc");
    EXPECT_EQ(form.Valor->Text(), "12,50");
    EXPECT_TRUE(drive::Focus(*form.Edit1));
    EXPECT_DOUBLE_EQ(form.Valor->Value(), 12.5);
}

TEST_F(EditValidationTest, AnEmptiedEditIsAcceptedAsNoValue) {
    ValidationForm form;
    form.Show();
    for (Edit* edit : std::initializer_list<Edit*>{form.Data, form.Hora, form.DBData}) {
        SCOPED_TRACE(edit->Name().toStdString());
        drive::Focus(*edit);
        edit->SelectAll();
        drive::PressKeyIn(*edit, VK_DELETE);
        EXPECT_TRUE(drive::Focus(*form.Edit1));
    }
    // An emptied plain edit reads as 0, while the data-aware one makes its field null.
    EXPECT_DOUBLE_EQ(form.Data->Date(), 0);
    EXPECT_DOUBLE_EQ(form.Hora->Time(), 0);
    EXPECT_TRUE(form.Record.FieldByName("ENTREGA").IsNull());
}

}  // namespace
}  // namespace platform::ui::test
