/*
 * Checks text, SQL and rounding helpers with tables of inputs and expected results, and then
 * helpers that act on live objects: a query, a tree of controls and an in-memory dataset. The
 * table tests wrap each row in SCOPED_TRACE, so a failure names the input that caused it, and
 * EXPECT lets the remaining rows run. The control and dataset tests are sequences in which each
 * check depends on the state left by the steps before it, so their statements can't be reordered
 * freely. Tests built on FormRoutinesTest have a Qt application before their bodies run.
 */
#include "frame/global/FormRoutines.h"
#include "frame/global/SqlText.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"
#include "platform/ui/testing/QtTestApp.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace frame {
namespace {

// The search runs left to right, is case-sensitive and continues after the inserted text. In "aaa"
// with "aa" to "b", the match at the start uses up two letters and the leftover "a" gives "ba".
// Replacing "X" by "XX" ends only because the new text isn't searched again. An empty search text
// returns the input unchanged.
TEST(SubstituiTexto, ReplacesEveryOccurrenceWithoutRescanning) {
    struct Case {
        QString texto, de, para, expected;
    };
    const std::vector<Case> cases = {
        {"aXbXc", "X", "XX", "aXXbXXc"},
        {"aXbXc", "", "Y", "aXbXc"},
        {"aaa", "aa", "b", "ba"},
        {"Clausula clausula", "clausula", "W", "Clausula W"},
        {"/*FILTRO*/", "/*FILTRO*/", "AND A = 1", "AND A = 1"},
        {"", "x", "y", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(SubstituiTexto(c.texto, c.de, c.para), c.expected);
    }
}

// The marker stands in both lines, so stopping after the first hit would fail here. Comparing the
// whole list also proves that the query still has two lines in the same order.
TEST(SubstituiTextoSQL, ReplacesInEveryLineOfTheQuery) {
    platform::data::Query query;
    query.SQL().Add(QStringLiteral("SELECT * FROM T WHERE 1 = 1 /*FILTRO*/"));
    query.SQL().Add(QStringLiteral("/*FILTRO*/ ORDER BY 1"));
    SubstituiTextoSQL(query, QStringLiteral("/*FILTRO*/"), QStringLiteral("AND A = 2"));
    EXPECT_EQ(QStringList(query.SQL()),
              (QStringList{QStringLiteral("SELECT * FROM T WHERE 1 = 1 AND A = 2"),
                           QStringLiteral("AND A = 2 ORDER BY 1")}));
}

TEST(JuntaLinhas, TrimsEachLineAndJoinsWithOneBlank) {
    struct Case {
        QString texto, expected;
    };
    // CRLF, a lone LF and a lone CR each end one line. An empty line still takes part in the join:
    // "a\r\n\r\nb" splits into "a", "" and "b", which gives two blanks between the letters. Blanks
    // that empty first or last lines would add at the ends are gone from the result, as the last
    // row shows.
    const std::vector<Case> cases = {
        {"", ""},
        {"  uma  ", "uma"},
        {" a \r\n b \n c\r d ", "a b c d"},
        {"a\r\n\r\nb", "a  b"},
        {"\r\n a \r\n", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(JuntaLinhas(c.texto), c.expected);
    }
}

// A null string becomes an empty literal, not the word NULL. In the last check all four embedded
// quotes are doubled, so the text stays one literal and its OR remains data.
TEST(SqlLiteral, QuotesAndDoublesEmbeddedQuotes) {
    EXPECT_EQ(SqlLiteral(QStringLiteral("O'Hara")), QStringLiteral("'O''Hara'"));
    EXPECT_EQ(SqlLiteral(QString()), QStringLiteral("''"));
    EXPECT_EQ(SqlLiteral(QStringLiteral("x' OR '1'='1")), QStringLiteral("'x'' OR ''1''=''1'"));
}

TEST(IsSqlIdentifier, AcceptsOnlyPlainNames) {
    struct Case {
        QString name;
        bool dotted;
        bool expected;
    };
    // The flag decides only whether dots may separate parts: "ORVEK.SQ_X" fails without it and
    // passes with it. Even then an empty part is refused, and so are four parts. A name can't
    // start with a digit, and 31 characters are too many for one name.
    const std::vector<Case> cases = {
        {"CALCULO_FATURAMENTO", false, true},
        {"codigo_pais_empresa", false, true},
        {"A$#1", false, true},
        {"1A", false, false},
        {"A B", false, false},
        {"A;DROP", false, false},
        {"", false, false},
        {"ORVEK.SQ_X", false, false},
        {"ORVEK.SQ_X", true, true},
        {"ORVEK..SQ_X", true, false},
        {"A.B.C.D", true, false},
        {QString(31, QLatin1Char('A')), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(IsSqlIdentifier(c.name, c.dotted), c.expected);
    }
}

// The argument counts ten-thousandths and the result is in whole units: 15000 stands for 1.5 and
// gives 2, while 14999 gives 1. Negative values mirror this, so -5000 gives -1 and -4999 gives 0.
// Working on integers keeps the halves exact.
TEST(ArredondaMoeda, RoundsHalvesAwayFromZero) {
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {15000, 2},   {14999, 1},   {10000, 1},  {0, 0},     {4999, 0},    {5000, 1},
        {-15000, -2}, {-14999, -1}, {-5000, -1}, {-4999, 0}, {-10000, -1}, {123456789, 12346},
    };
    for (const auto& [valor, expected] : cases) {
        SCOPED_TRACE(valor);
        EXPECT_EQ(ArredondaMoeda(valor), expected);
    }
}

TEST(PastaTemporaria, IsTheTemporaryFolderWithASeparator) {
    const QString path = PastaTemporaria();
    EXPECT_TRUE(path.endsWith(QLatin1Char('/')));
    // Canonical paths are compared because the two spellings may differ by a symbolic link or the
    // final separator, which is why the separator has its own check above.
    EXPECT_EQ(QDir(path).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
}

class FormRoutinesTest : public ::testing::Test {
  protected:
    // Qt widgets need an application object first, and the fixture's constructor runs before each
    // test body.
    FormRoutinesTest() { platform::ui::testing::EnsureQtApp(); }
};

TEST_F(FormRoutinesTest, HabilitaControlesLocksEditsAndDisablesTheRest) {
    using namespace platform::ui;
    // Every control is constructed with the form, but SetParent decides where it sits. The edit
    // and number field inside the inner panel are there to prove that the routine descends into
    // nested containers.
    std::unique_ptr<Form, FreeDeleter> form(CreateForm<Form>(nullptr));
    auto* panel = new Panel(form.get());
    panel->SetParent(form.get());
    auto* edit = new Edit(form.get());
    edit->SetParent(panel);
    auto* memo = new Memo(form.get());
    memo->SetParent(panel);
    auto* button = new Button(form.get());
    button->SetParent(panel);
    auto* speed = new SpeedButton(form.get());
    speed->SetParent(panel);
    auto* check = new CheckBox(form.get());
    check->SetParent(panel);
    auto* label = new Label(form.get());
    label->SetParent(panel);
    auto* combo = new ComboBox(form.get());
    combo->SetParent(panel);
    auto* inner = new Panel(form.get());
    inner->SetParent(panel);
    auto* innerEdit = new Edit(form.get());
    innerEdit->SetParent(inner);
    auto* number = new NumEdit(form.get());
    number->SetParent(inner);

    // Locking treats the types differently. A plain edit becomes read-only but stays enabled,
    // whereas the memo, buttons, check box and numeric edit are disabled.
    HabilitaControles(panel, false);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(innerEdit->ReadOnly());
    EXPECT_FALSE(number->Enabled());
    for (Control* control : std::vector<Control*>{memo, button, speed, check}) {
        SCOPED_TRACE(control->ClassName().toStdString());
        EXPECT_FALSE(control->Enabled());
    }
    // Labels, combo boxes and the containers themselves are left alone, including the panel passed
    // in, so a combo box still accepts input after locking.
    EXPECT_TRUE(label->Enabled());
    EXPECT_TRUE(combo->Enabled());
    EXPECT_TRUE(inner->Enabled());
    EXPECT_TRUE(panel->Enabled());

    HabilitaControles(panel, true);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_FALSE(innerEdit->ReadOnly());
    for (Control* control : std::vector<Control*>{memo, button, speed, check, number}) {
        SCOPED_TRACE(control->ClassName().toStdString());
        EXPECT_TRUE(control->Enabled());
    }
}

// Walks one dataset through its states, since the answer depends on both the state and the field
// values. No dataset, a closed one and one without a record all count as unchanged.
TEST_F(FormRoutinesTest, RegistroAlterado) {
    using namespace platform::data;
    EXPECT_FALSE(RegistroAlterado(nullptr));
    MemoryDataset data;
    data.FieldDefs().Add(QStringLiteral("CODIGO"), ftInteger);
    data.FieldDefs().Add(QStringLiteral("NOME"), ftString, 40);
    data.FieldDefs().Add(QStringLiteral("FOTO"), ftBlob);
    EXPECT_FALSE(RegistroAlterado(&data)) << "closed";
    data.CreateDataSet();
    EXPECT_FALSE(RegistroAlterado(&data)) << "no record";

    data.Append();
    EXPECT_FALSE(RegistroAlterado(&data)) << "insert with every field null";
    data.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("A"));
    EXPECT_TRUE(RegistroAlterado(&data)) << "insert with a value";
    data.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(1);
    data.Post();
    // Posting leaves insert mode, so the values just stored no longer count as a change.
    EXPECT_FALSE(RegistroAlterado(&data)) << "browse";

    data.Edit();
    EXPECT_FALSE(RegistroAlterado(&data)) << "edit without change";
    data.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("B"));
    EXPECT_TRUE(RegistroAlterado(&data)) << "edit with a change";
    data.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("A"));
    // The comparison is by value, not by a flag set on writing: going from "A" to "B" and back to
    // "A" counts as unchanged.
    EXPECT_FALSE(RegistroAlterado(&data)) << "edit set back to the old value";
    data.FieldByName(QStringLiteral("FOTO")).SetAsBlob(QByteArray("png"));
    // NOME is back at its old value here, so the result comes from the blob field alone.
    EXPECT_TRUE(RegistroAlterado(&data)) << "large object written";
    data.Cancel();
}

}  // namespace
}  // namespace frame
