/*
 * Checks the input controls: what the user may type, how values are formatted and parsed, and
 * which changes run an event. Typing, clicking and focus go through the driver or the User...
 * methods, while plain setters stand for changes made by code. That difference matters because
 * OnChange reports the user's changes, whereas OnClick of a radio group or check box also runs
 * when code changes the state. Most tests place their controls on an EntryForm and show it before
 * acting on it as a user.
 */
#include "EntryForm.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace platform::ui::test {
namespace {

namespace drive = platform::ui::testing;

using ControlsTest = UiTest;

TEST_F(ControlsTest, EditTextFollowsCharCaseMaxLengthAndReadOnly) {
    struct Case {
        const char* name;
        std::function<void(Edit&)> arrange;
        const char* typed;
        const char* expected;
        // How often OnChange must run: once for each character that is accepted, so typing 12345
        // with a maximum length of 3 gives 3, and a read-only edit gives 0.
        int changes;
    };
    const std::vector<Case> cases = {
        {"upper case, accents too", [](Edit& e) { e.SetCharCase(CharCase::ecUpperCase); },
         "são joão", "SÃO JOÃO", 8},
        {"lower case", [](Edit& e) { e.SetCharCase(CharCase::ecLowerCase); }, "ABC", "abc", 3},
        {"max length", [](Edit& e) { e.SetMaxLength(3); }, "12345", "123", 3},
        {"read-only", [](Edit& e) { e.SetReadOnly(true); }, "abc", "", 0},
        {"password", [](Edit& e) { e.SetPasswordChar(QLatin1Char('*')); }, "segredo", "segredo", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryForm form;
        int changes = 0;
        form.Edit1->OnChange = [&changes](Component*) { ++changes; };
        // The handler is already attached, so an OnChange caused by the setter itself would spoil
        // the count.
        c.arrange(*form.Edit1);
        form.Show();
        // The source strings are UTF-8; fromUtf8 keeps each accented letter one character, which
        // makes "são joão" 8 characters and 8 changes.
        drive::Type(*form.Edit1, QString::fromUtf8(c.typed));
        EXPECT_EQ(form.Edit1->Text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(ControlsTest, TextSetByCodeRunsNoOnChangeButFollowsCharCase) {
    EntryForm form;
    int changes = 0;
    form.Edit1->OnChange = [&changes](Component*) { ++changes; };
    form.Memo1->OnChange = [&changes](Component*) { ++changes; };
    form.Edit1->SetCharCase(CharCase::ecUpperCase);
    form.Edit1->SetMaxLength(5);
    // Case and length were set first and apply to text from code as well: "joinville" is cut to 5
    // characters and raised to JOINV.
    form.Edit1->SetText("joinville");
    form.Memo1->Lines().Add("linha 1");
    form.Memo1->Lines().Add("linha 2");
    EXPECT_EQ(form.Edit1->Text(), "JOINV");
    // Lines are joined with CR LF between them and none after the last.
    EXPECT_EQ(form.Memo1->Text(), "linha 1\r\nlinha 2");
    EXPECT_EQ(form.Memo1->Lines().Count(), 2);
    EXPECT_EQ(changes, 0);
}

TEST_F(ControlsTest, NumEditFormatsWithBrazilianSeparators) {
    struct Case {
        double value;
        int decimals;
        bool thousands;
        const char* shown;
    };
    // Halves round away from zero: 1234.5 without decimals shows 1.235, where rounding to even
    // would give 1.234. A value that rounds to zero loses its sign, so -0.001 shows 0,00.
    const std::vector<Case> cases = {
        {1234.5, 2, true, "1.234,50"}, {-1234567.891, 3, true, "-1.234.567,891"},
        {0.005, 2, true, "0,01"},      {-0.001, 2, true, "0,00"},
        {1234.5, 0, true, "1.235"},    {1234.5, 2, false, "1234,50"},
        {0, 2, true, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Form form(nullptr);
        // A control on the stack must be declared after its owner. It is then destroyed first and
        // leaves the owner's list; in the reverse order the form would try to free it.
        NumEdit edit(&form);
        edit.SetDecimals(c.decimals);
        edit.SetThousands(c.thousands);
        edit.SetValue(c.value);
        EXPECT_EQ(edit.Text(), QString::fromLatin1(c.shown));
    }
    struct Parse {
        const char* text;
        double value;
        bool ok;
    };
    // Dots are skipped as thousands separators and the comma starts the decimals. Empty text is a
    // valid 0, while "abc" also gives 0 but clears ok, so callers need ok to tell the two apart.
    for (const Parse& p : std::vector<Parse>{{"1.234,5", 1234.5, true},
                                             {"1234,5", 1234.5, true},
                                             {"-3", -3, true},
                                             {"", 0, true},
                                             {"abc", 0, false}}) {
        SCOPED_TRACE(p.text);
        bool ok = false;
        EXPECT_DOUBLE_EQ(NumEdit::ParseValue(QString::fromLatin1(p.text), &ok), p.value);
        EXPECT_EQ(ok, p.ok);
    }
}

TEST_F(ControlsTest, NumEditTakesDigitsAndTheDecimalKeyAndFormatsOnExit) {
    EntryForm form;
    auto* value = form.Make<NumEdit>("Valor", form.Panel1);
    value->SetBounds(140, 8, 80, 21);
    value->SetDecimals(2);
    form.Show();
    // Empties the edit so that the result depends on the typed keys alone.
    value->SetText("");
    // The letters a, 3 places on, and x are refused, and the dot is turned into the decimal comma,
    // which leaves 1234,5.
    drive::Type(*value, "12a34.5x");
    EXPECT_EQ(value->Text(), "1234,5");
    // Leaving the edit is what formats it: the thousands dot and the second decimal appear now and
    // not during typing.
    drive::Focus(*form.Edit1);
    EXPECT_EQ(value->Text(), "1.234,50");
    EXPECT_DOUBLE_EQ(value->Value(), 1234.5);
    EXPECT_EQ(value->Alignment(), Alignment::taRightJustify);
}

// Dates are counted in days from 30/12/1899, so day 2 is 01/01/1900. Times are fractions of a day:
// 0.75 of 24 hours is 18:00.
TEST_F(ControlsTest, DateAndTimeEditsUseTheHostsDayNumbers) {
    Form form(nullptr);
    DateEdit date(&form);
    date.SetDate(46008);  // 17/12/2025
    EXPECT_EQ(date.Text(), "17/12/2025");
    EXPECT_DOUBLE_EQ(date.Date(), 46008);
    // 0 stands for no date and empties the edit, so 30/12/1899 itself cannot be told apart from an
    // empty field.
    date.SetDate(0);
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_DOUBLE_EQ(date.Date(), 0);
    date.SetText("31/02/2025");
    EXPECT_DOUBLE_EQ(date.Date(), 0);  // no such day
    EXPECT_DOUBLE_EQ(DateToDays(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DaysToDate(2), QDate(1900, 1, 1));
    TimeEdit time(&form);
    time.SetTime(0.75);
    EXPECT_EQ(time.Text(), "18:00");
    EXPECT_DOUBLE_EQ(time.Time(), 0.75);
}

TEST_F(ControlsTest, DateEditTakesTypedDigits) {
    EntryForm form;
    auto* date = form.Make<DateEdit>("Data", form.Panel1);
    form.Show();
    // Day, month and year are typed without separators; 05032026 must become 5 March 2026 and not
    // 3 May.
    drive::Type(*date, "05032026");
    EXPECT_EQ(date->DateValue(), QDate(2026, 3, 5));
}

// The digit signs swap their meaning between the notations: 9 is an optional digit here and a
// required one in Qt, and 0 is the other way round. Copying a mask unchanged would therefore alter
// which digits may be left out.
TEST_F(ControlsTest, EditMasksInTheOriginalNotation) {
    struct Case {
        const char* mask;
        const char* qtMask;
        const char* typed;
        const char* text;
        const char* unmasked;
    };
    // The middle part, ;0, has no counterpart in the Qt mask and is dropped, while the blank
    // character after the last semicolon is kept. Text() includes the separators and
    // UnmaskedText() leaves them out.
    const std::vector<Case> cases = {
        {"999.999.999-99;0;_", "000.000.000-00;_", "12345678901", "123.456.789-01", "12345678901"},
        {"99.999.999/9999-99;0;_", "00.000.000/0000-00;_", "12345678000199", "12.345.678/0001-99",
         "12345678000199"},
        {"00000-000;0;_", "99999-999;_", "89201400", "89201-400", "89201400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(QtInputMask(QString::fromLatin1(c.mask)), QString::fromLatin1(c.qtMask));
        EntryForm form;
        form.Edit1->SetEditMask(QString::fromLatin1(c.mask));
        form.Show();
        drive::Type(*form.Edit1, QString::fromLatin1(c.typed));
        EXPECT_EQ(form.Edit1->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(form.Edit1->UnmaskedText(), QString::fromLatin1(c.unmasked));
    }
}

TEST_F(ControlsTest, ComboBoxChangesByUserAndByCode) {
    EntryForm form;
    auto* combo = form.Make<ComboBox>("Situacao", form.Panel1);
    combo->SetStyle(ComboStyle::csDropDownList);
    combo->Items().Add("Pendente");
    combo->Items().Add("Aprovado");
    combo->Items().Add("Cancelado");
    int changes = 0;
    combo->OnChange = [&changes](Component*) { ++changes; };
    form.Show();
    // Adding items selects none of them.
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "Aprovado");
    // Text set by code selects the matching item without regard to case, so "cancelado" finds
    // index 2.
    combo->SetText("cancelado");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, 0);
    // The user's choice is the one change that runs OnChange; the two setters above left the count
    // at 0.
    drive::SelectItem(*combo, 0);
    EXPECT_EQ(combo->Text(), "Pendente");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->Items().IndexOf("APROVADO"), 1);
}

TEST_F(ControlsTest, RadioGroupAndCheckBoxClicks) {
    EntryForm form;
    auto* group = form.Make<RadioGroup>("Tipo", form.Panel1);
    group->SetBounds(140, 8, 150, 90);
    // The line break at the end closes the second item and does not start an empty third one.
    group->Items().SetText("Equipe\r\nRegião\r\n");
    auto* box = form.Make<CheckBox>("CheckBox1", form.Panel1);
    box->SetCaption("Data Entrega");
    box->SetBounds(140, 100, 120, 21);
    QStringList clicks;
    group->OnClick = [&](Component*) {
        // The handler reads the index back from the group, so the new state must be stored before
        // OnClick runs.
        clicks << QStringLiteral("group %1").arg(group->ItemIndex());
    };
    box->OnClick = [&](Component*) { clicks << QStringLiteral("box %1").arg(box->Checked()); };
    form.Show();
    EXPECT_EQ(group->Items().Count(), 2);
    drive::SelectItem(*group, 1);
    group->SetItemIndex(0);  // by code: runs OnClick as the original platform does
    group->SetItemIndex(0);  // no change: no click
    drive::Click(*box);
    box->SetChecked(false);  // by code: a change of the tick runs OnClick
    box->SetChecked(false);
    EXPECT_EQ(clicks, (QStringList{"group 1", "group 0", "box 1", "box 0"}));
}

TEST_F(ControlsTest, PageControlShowsOrHidesItsTabs) {
    EntryForm form;
    auto* pages = form.Make<PageControl>("Pages", form.Panel1);
    auto* a = new TabSheet(&form, pages);
    a->SetCaption("Cabeçalho");
    auto* b = new TabSheet(&form, pages);
    b->SetCaption("Itens");
    QStringList changes;
    // Records the user's switch to the second tab, index 1. Hiding tabs and calling SetActivePage
    // must add nothing.
    pages->OnChange = [&](Component*) { changes << QString::number(pages->ActivePageIndex()); };
    form.Show();
    EXPECT_TRUE(pages->TabsShown());
    EXPECT_EQ(pages->ActivePage(), a);
    drive::SelectTab(*pages, *b);
    EXPECT_EQ(pages->ActivePage(), b);
    // The tab strip disappears once no tab is visible, but the pages stay usable from code.
    a->SetTabVisible(false);
    b->SetTabVisible(false);
    EXPECT_FALSE(pages->TabsShown());
    pages->SetActivePage(a);  // code still switches pages with hidden tabs
    EXPECT_EQ(pages->ActivePage(), a);
    drive::SelectTab(*pages, *b);  // no tab to click
    EXPECT_EQ(pages->ActivePage(), a);
    EXPECT_EQ(changes, QStringList{"1"});
}

TEST_F(ControlsTest, PropertiesReachTheWidgets) {
    EntryForm form;
    form.Edit1->SetColor(clYellow);
    form.Edit1->SetFontColor(clRed);
    form.Edit1->SetFontBold(true);
    form.Edit1->SetHint("Código do cliente");
    form.Edit2->SetEnabled(false);
    form.Edit3->SetVisible(false);
    form.Show();
    // Reads the Qt widgets directly, because the components' own getters would not show whether a
    // property got through.
    EXPECT_EQ(form.Edit1->Widget()->palette().color(QPalette::Base), clYellow);
    EXPECT_EQ(form.Edit1->Widget()->palette().color(QPalette::Text), clRed);
    EXPECT_TRUE(form.Edit1->Widget()->font().bold());
    EXPECT_EQ(form.Edit1->Widget()->toolTip(), "Código do cliente");
    EXPECT_FALSE(form.Edit2->Widget()->isEnabled());
    // A widget on a form that is not shown also reports isVisible() as false, so this check means
    // something only after Show().
    EXPECT_FALSE(form.Edit3->Widget()->isVisible());
    EXPECT_EQ(form.Edit1->Widget()->geometry(), QRect(8, 8, 120, 21));
    EXPECT_EQ(form.Panel1->Widget()->geometry().top(),
              form.ToolBar1->Height());  // docked below the bar
}

TEST_F(ControlsTest, RichEditLinesKeepTheirColours) {
    EntryForm form;
    RichEdit edit(&form);
    EXPECT_EQ(edit.LineCount(), 0);
    edit.AddLine(QStringLiteral("preto"), QColor(0, 0, 0));
    edit.AddLine(QStringLiteral("verde"), QColor(0, 128, 0));
    // An empty text still takes a line of its own, so the red line that follows is index 3.
    edit.AddLine(QString(), QColor(0, 0, 255));
    edit.AddLine(QStringLiteral("vermelho"), QColor(255, 0, 0), true);
    EXPECT_EQ(edit.LineCount(), 4);
    EXPECT_EQ(edit.Lines()[1], QStringLiteral("verde"));
    EXPECT_EQ(edit.LineColor(0), QColor(0, 0, 0));
    EXPECT_EQ(edit.LineColor(1), QColor(0, 128, 0));
    EXPECT_EQ(edit.LineColor(3), QColor(255, 0, 0));
    // An index past the last line gives an invalid QColor rather than a colour.
    EXPECT_EQ(edit.LineColor(9), QColor());
    edit.Clear();
    EXPECT_EQ(edit.LineCount(), 0);
}

TEST_F(ControlsTest, ScreenshotOfAFormIsWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EntryForm form;
    form.Edit1->SetText("Cliente");
    form.Show();
    const QString path = dir.filePath("entry.png");
    ASSERT_TRUE(drive::SaveScreenshot(form, path));
    QImage image(path);
    // Loading the file again proves that a readable image was written, beyond the true that
    // SaveScreenshot returned.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), form.Widget()->size());
    // The directory does not exist, and the failed write must come back as false.
    EXPECT_FALSE(drive::SaveScreenshot(form, dir.filePath("missing/dir/x.png")));
}

TEST_F(ControlsTest, ListBoxSortsItsItemsAndKnowsOnlyAChosenItem) {
    EntryForm form;
    auto* list = new ListBox(&form);
    list->SetParent(&form);
    list->SetSorted(true);
    list->Items().Assign({"NOME", "CIDADE", "ID"});
    // Sorting also applies to items added later: ATIVO is added last and lands at index 0.
    list->Items().Add(QStringLiteral("ATIVO"));
    EXPECT_EQ(list->Items().List(), (QStringList{"ATIVO", "CIDADE", "ID", "NOME"}));
    form.Show();
    drive::Focus(*list);
    EXPECT_EQ(list->ItemIndex(), -1) << "focus alone chooses nothing";
    int clicks = 0;
    int doubleClicks = 0;
    list->OnClick = [&](Component*) { ++clicks; };
    list->OnDblClick = [&](Component*) { ++doubleClicks; };
    list->UserClickItem(2);
    EXPECT_EQ(list->ItemIndex(), 2);
    // A double click chooses the item but runs OnDblClick alone, which is why clicks stays at 1.
    list->UserDblClickItem(3);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    list->Items().Delete(3);
    EXPECT_EQ(list->ItemIndex(), -1) << "changing the items drops the choice";
    // Three items are left, so 7 is out of range and must give no choice instead of the last item.
    list->SetItemIndex(7);
    EXPECT_EQ(list->ItemIndex(), -1);
}

}  // namespace
}  // namespace platform::ui::test
