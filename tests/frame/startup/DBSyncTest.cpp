/*
 * Tests how the library takes over the host's connection and settings. Rows of a session table
 * whose names carry a prefix become parameter lines of Database1, one of which also picks the
 * active language, and the rows are consumed on the way. Tests add rows first and then call
 * handOver, because the rows are read at that moment. Results are read through the global data
 * module, which exists only between start-up and LibExit. The remaining tests cover a failed
 * hand-over, error routing, shut-down and the state before any hand-over.
 */
#include "FrameTestSupport.h"
#include "forms/erro/TF_Erro.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "frame/global/DatabaseRoutines.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/data/DataErrors.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"

#include <QSqlQuery>

#include <vector>

namespace frame::test {
namespace {

using platform::data::Database;

// The numeric value sets the order of the resulting lines, and the text value becomes the part
// after the equals sign.
struct SessionRow {
    QString name;
    QVariant nValue;
    QVariant cValue;
};

// Looks the data module up on each call, so don't keep the reference across LibExit, which frees
// the object behind it.
Database& database1() {
    return DataModule_Library->Database1;
}

class DBSyncTest : public FrameTest {};

TEST_F(DBSyncTest, TurnsTheSessionRowsIntoParameterLinesAndTheLanguage) {
    struct Case {
        const char* title;
        std::vector<SessionRow> rows;
        QStringList lines;
        int language;
    };
    const QVariant null;
    // A null value still yields a line, "USER NAME=". The prefix is removed wherever it occurs, so
    // "*BDE*X*BDE*Y" becomes "XY". The language name is matched without regard to case and the
    // first such line wins; a value that isn't a number, or no line at all, gives language 1.
    const std::vector<Case> cases = {
        {"no rows", {}, {}, 1},
        {"values in N_VALUE order, null value, prefix twice",
         {{"*BDE*USER NAME", 2, null}, {"*BDE*SERVER NAME", 1, "ORCL"}, {"*BDE*X*BDE*Y", 3, "z"}},
         {"SERVER NAME=ORCL", "USER NAME=", "XY=z"},
         1},
        {"duplicate names keep both lines",
         {{"*BDE*DEFAULT COMPANY", 2, "7"}, {"*BDE*DEFAULT COMPANY", 1, "5"}},
         {"DEFAULT COMPANY=5", "DEFAULT COMPANY=7"},
         1},
        {"language 3", {{"*BDE*LANGUAGE", 1, "3"}}, {"LANGUAGE=3"}, 3},
        {"language not a number", {{"*BDE*LANGUAGE", 1, "abc"}}, {"LANGUAGE=abc"}, 1},
        {"first language line counts",
         {{"*BDE*language", 1, "2"}, {"*BDE*LANGUAGE", 2, "3"}},
         {"language=2", "LANGUAGE=3"},
         2},
        {"rows of other names stay out", {{"OTHER", 1, "x"}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // All cases share one table, so rows left from the case before, such as those without the
        // prefix, have to be removed first.
        hostExec(QStringLiteral("DELETE FROM ORVEK.ORVEK_SESSION"));
        for (const SessionRow& row : c.rows) addSessionRow(row.name, row.nValue, row.cValue);
        handOver();
        EXPECT_EQ(QStringList(database1().Params()), c.lines);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), c.language);
        EXPECT_TRUE(database1().adopted());
        // The adopted connection serves the library's queries, with or without parameters.
        EXPECT_EQ(UsuarioBanco(), hostdb::test::TestCredentials::user());
    }
}

TEST_F(DBSyncTest, DuplicateNamesAreFoundByTheLowerNValue) {
    addSessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), 2, QStringLiteral("7"));
    addSessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), 1, QStringLiteral("5"));
    handOver();
    // The row with 1 in N_VALUE was inserted second, so finding "5" shows that the order comes
    // from the number and not from insertion. The lower-case name shows that the lookup ignores
    // case.
    EXPECT_EQ(database1().Params().Values(QStringLiteral("default company")), QStringLiteral("5"));
}

TEST_F(DBSyncTest, ConsumesEveryPrefixedRowAndLeavesTheOthers) {
    addSessionRow(QStringLiteral("*BDE*SERVER NAME"), 1, QStringLiteral("ORCL"));
    addSessionRow(QStringLiteral("*BDE*FOR ANOTHER PURPOSE"), 2, QStringLiteral("x"));
    addSessionRow(QStringLiteral("HOST VALUE"), 3, QStringLiteral("kept"));
    handOver();
    EXPECT_EQ(hostScalar(QStringLiteral(
                             "SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'"))
                  .toInt(),
              0);
    // There is no WHERE clause because only one row should remain: the one whose name lacks the
    // prefix.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT C_VALUE FROM ORVEK.ORVEK_SESSION")).toString(),
              QStringLiteral("kept"));
}

// A hand-over replaces the parameters instead of adding to them. The first one consumed the row,
// so the second finds nothing and the language goes back from 3 to 1.
TEST_F(DBSyncTest, ASecondHandOverWithoutNewRowsEmptiesTheParameters) {
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 1, QStringLiteral("3"));
    handOver();
    ASSERT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 3);
    handOver();
    EXPECT_TRUE(database1().Params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
}

TEST_F(DBSyncTest, AFailingReadBackKeepsTheEarlierParameters) {
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 1, QStringLiteral("2"));
    handOver();
    // A second, closed connection makes the read fail while the adopted one stays untouched. The
    // error has to surface before the old parameters or the language are changed, so that the
    // library keeps a usable state.
    QSqlDatabase closed = db.openQt(QStringLiteral("closed_host"));
    closed.close();
    EXPECT_THROW(frame::DBSync(closed), platform::data::DataSetError);
    EXPECT_EQ(QStringList(database1().Params()), QStringList{QStringLiteral("LANGUAGE=2")});
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 2);
}

TEST_F(DBSyncTest, RoutesUncaughtErrorsToTheErrorForm) {
    handOver();
    QString shown;
    // The callback has to be registered before the error is raised, because it works on the form
    // while it is shown. Memo1 is read at that point, and the button is clicked from inside the
    // callback.
    dialogs->DuringModal(QStringLiteral("F_Erro"), [&](platform::ui::Form& form) {
        shown = static_cast<forms::TF_Erro&>(form).Memo1->Text();
        static_cast<forms::TF_Erro&>(form).SpeedButton1->Click();
    });
    platform::ui::Application().HandleException(
        std::make_exception_ptr(platform::data::DatabaseError(
            QStringLiteral("20001"), QStringLiteral("ORA-20001: Pedido bloqueado"))));
    // The technical text must be the original message unchanged, whereas the text shown to the
    // user is only required not to be empty.
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-20001: Pedido bloqueado"));
    EXPECT_FALSE(shown.isEmpty());
}

TEST_F(DBSyncTest, LibExitFreesTheStartUpObjectsAndLeavesTheHostConnectionOpen) {
    handOver();
    // Without this check the later comparison with null would also pass if the form had not been
    // created at all.
    ASSERT_NE(F_Erro, nullptr);
    frame::LibExit();
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_FALSE(platform::ui::Application().OnException);
    EXPECT_EQ(Database::FindDatabase(QStringLiteral("Data_Base")), nullptr);
    // The host owns its connection, so a query on it must still work after the library has dropped
    // its database name, forms and exception handler.
    QSqlQuery query(host);
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT USER FROM DUAL")));
    EXPECT_TRUE(query.next());
}

// Start-up alone, without a hand-over, leaves the built-in parameters in place and opens no
// connection.
TEST_F(DBSyncTest, StartsWithDesignTimeParametersAndPortuguese) {
    frame::IniciaBiblioteca();
    EXPECT_EQ(DataModule_Library->Database1.DatabaseName(), QStringLiteral("Data_Base"));
    EXPECT_EQ(database1().Params().Values(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
    EXPECT_EQ(database1().Params().Values(QStringLiteral("BATCH COUNT")), QStringLiteral("200"));
    EXPECT_FALSE(database1().Connected());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
}

}  // namespace
}  // namespace frame::test
