// The SQL console on the host's connection: rows into the grid, changes counted, errors shown
// with the database's text.

#include "HostTestSupport.h"

#include "host/SqlConsole.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace host::test {
namespace {

// Checks the clean-up of typed text apart from any database: each case pairs what the user types
// with the exact text that is to be run.
TEST(SqlConsole, StatementsAsTypedBecomeStatementsTheDatabaseTakes) {
    struct Case {
        const char* typed;
        const char* run;
    };
    // A plain statement loses its final semicolon and the blanks around it, while a block that
    // starts with BEGIN or DECLARE, in either case, keeps the semicolon because it belongs to the
    // block. Blank input becomes an empty text.
    const Case cases[] = {
        {"SELECT 1 FROM DUAL;", "SELECT 1 FROM DUAL"},
        {"  SELECT 1 FROM DUAL ;\n", "SELECT 1 FROM DUAL"},
        {"BEGIN NULL; END;", "BEGIN NULL; END;"},
        {"declare x number; begin null; end;", "declare x number; begin null; end;"},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(statementToRun(QString::fromUtf8(c.typed)), QString::fromUtf8(c.run));
    }
}

// The three statements run on one console in turn, so each step also checks that the result of the
// step before it has been replaced.
TEST(SqlConsole, RunsQueriesChangesAndErrorsOnTheHostConnection) {
    testApplication();
    TestInstallation installation;
    HostSession session(installation.options({}));
    session.open();
    SqlConsole console(session.database());

    console.editor()->setPlainText(
        QStringLiteral("SELECT CODIGO_EMPRESA FROM ORVEK_FIS.EMPRESA ORDER BY CODIGO_EMPRESA;"));
    console.execute();
    ASSERT_EQ(console.model()->rowCount(), 2) << console.statusText().toStdString();
    // Rows count from 0, so index 1 is the second company in the requested order.
    EXPECT_EQ(console.model()->index(1, 0).data().toInt(), 2);
    EXPECT_EQ(console.statusText(), QStringLiteral("2 linha(s)."));
    // The column is as wide as its title: "CODIGO_EMPRESA" shows whole.
    QHeaderView* header = console.grid()->horizontalHeader();
    const int titleWidth =
        header->fontMetrics().horizontalAdvance(QStringLiteral("CODIGO_EMPRESA"));
    EXPECT_GE(header->sectionSize(0), titleWidth);

    console.editor()->setPlainText(QStringLiteral(
        "UPDATE ORVEK_FIS.EMPRESA SET NOME_FANTASIA = 'X' WHERE CODIGO_EMPRESA = 2"));
    console.execute();
    EXPECT_EQ(console.statusText(), QStringLiteral("1 linha(s) afetada(s)."));
    // The two rows of the earlier query must be gone: a change leaves the grid empty and reports
    // its count in the status text.
    EXPECT_EQ(console.model()->rowCount(), 0);

    console.editor()->setPlainText(QStringLiteral("SELECT * FROM ORVEK.NAO_EXISTE"));
    console.execute();
    // Just the start is compared, which ties the check to the error code and not to the wording
    // after it.
    EXPECT_TRUE(console.statusText().startsWith(QStringLiteral("ORA-00942")))
        << console.statusText().toStdString();
}

}  // namespace
}  // namespace host::test
