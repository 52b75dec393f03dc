// Where both sides of a comparison already agree in type, or the value side is converted to the
// column's type, the comparison stays a plain one on the column: a keyed look-up still uses the
// index.
#include "OracleCases.h"

#include "hostdb/engine/TableDescriptions.h"

#include <sqlite3.h>

namespace hostdb::test {
namespace {

class QueryPlanTest : public HostDbTest {
  protected:
    // The plan SQLite makes for the statement's translation, one detail line per step.
    QString plan(const QString& oracleSql) {
        const ConnectionCatalog catalog(conn().database(), conn().handle());
        const QString text = conn().database().translate(oracleSql, catalog).text;
        const QByteArray sql = (QStringLiteral("EXPLAIN QUERY PLAN ") + text).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn().handle(), sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(conn().handle()) << " in " << sql.constData();
            return {};
        }
        QStringList details;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            details << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        return details.join(u'\n');
    }
};

TEST_F(QueryPlanTest, KeyedLookUpsStillUseTheIndex) {
    conn().execute(QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"));
    conn().execute(
        QStringLiteral("CREATE INDEX ORVEK_VEN.IX_PEDIDO_DATA ON ORVEK_VEN.PEDIDO (DATA_PEDIDO)"));
    struct Case {
        const char* statement;
        const char* index;
    };
    const Case cases[] = {
        // NUMBER key: a number, a bind (of any type) or a text in the session's number format.
        {"SELECT SITUACAO FROM ORVEK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :ID",
         "(SEQUENCIAL_PEDIDO=?)"},
        {"SELECT SITUACAO FROM ORVEK_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = 10001",
         "(SEQUENCIAL_PEDIDO=?)"},
        {"SELECT SITUACAO FROM ORVEK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = '10001'",
         "(SEQUENCIAL_PEDIDO=?)"},
        {"SELECT SITUACAO FROM ORVEK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (:A, :B)",
         "(SEQUENCIAL_PEDIDO=?)"},
        // VARCHAR2 key: a text or a bind.
        {"SELECT DESCRICAO_FATURAMENTO FROM ORVEK_VEN.PRODUTO WHERE CODIGO_PRODUTO = :C",
         "(CODIGO_PRODUTO=?)"},
        {"SELECT DESCRICAO_FATURAMENTO FROM ORVEK_VEN.PRODUTO WHERE CODIGO_PRODUTO = 'P1'",
         "(CODIGO_PRODUTO=?)"},
        // DATE: a text read by the session's date format.
        {"SELECT SITUACAO FROM ORVEK_VEN.PEDIDO WHERE DATA_PEDIDO >= '01/12/2026'",
         "(DATA_PEDIDO>?)"},
        {"SELECT SITUACAO FROM ORVEK_VEN.PEDIDO WHERE DATA_PEDIDO BETWEEN :A AND :B",
         "(DATA_PEDIDO>? AND DATA_PEDIDO<?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const QString details = plan(QString::fromLatin1(c.statement));
        EXPECT_TRUE(details.contains(QLatin1String("SEARCH"))) << details.toStdString();
        EXPECT_TRUE(details.contains(QLatin1String("USING INDEX")) ||
                    details.contains(QLatin1String("USING PRIMARY KEY")))
            << details.toStdString();
        EXPECT_TRUE(details.contains(QLatin1String(c.index))) << details.toStdString();
    }
}

}  // namespace
}  // namespace hostdb::test
