// The host routines the registration check and the card checkout call, with the statements the
// libraries send, through a real connection.
#include "TestDatabase.h"

#include "hostdb/core/PackageRegistry.h"

namespace hostdb::test {
namespace {

// Adds helpers that insert just the order, item and product columns these routines need, so each
// test can state its own amounts.
class SatelliteRoutines : public HostDbTest {
  protected:
    QVariant value(const QString& sql, const Binds& binds = {}) {
        return conn().query(sql, binds).rows.value(0).value(0);
    }
    // The id serves as both the key and the order number through one bind used twice. A null
    // species is allowed, and the fixed link is the one the notification test searches for.
    void order(int id, const QVariant& especie) {
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, "
                                      "NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                                      "ID_ESPECIE_COBRANCA, URL_LINK) VALUES (:ID, :ID, 1, 1, "
                                      ":ESPECIE, 'https://pay/x')"),
                       {{QStringLiteral("ID"), id}, {QStringLiteral("ESPECIE"), especie}});
    }
    // The product is looked up or created by productId while the binds are built, so an item can
    // be added without preparing a product first.
    void item(int id, int pedido, double quantidade, double valor) {
        conn().execute(
            QStringLiteral("INSERT INTO ORVEK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, "
                           "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) "
                           "VALUES (:ID, :PEDIDO, :PRODUTO, :Q, :V)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("PEDIDO"), pedido},
             {QStringLiteral("PRODUTO"), productId()},
             {QStringLiteral("Q"), quantidade},
             {QStringLiteral("V"), valor}});
    }
    // Returns a product that already exists, or inserts product 1 and returns its key. MIN over an
    // empty table still yields one row holding NULL, so the test is for a null value and not for a
    // missing row.
    QVariant productId() {
        const QVariant existing =
            value(QStringLiteral("SELECT MIN(SEQUENCIAL_PRODUTO) FROM ORVEK_VEN.PRODUTO"));
        if (!existing.isNull()) return existing;
        conn().execute(
            QStringLiteral("INSERT INTO ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, "
                           "CODIGO_PRODUTO, DESCRICAO_FATURAMENTO) VALUES (1, '1', 'P')"));
        return 1;
    }
};

TEST_F(SatelliteRoutines, SoNumeroKeepsTheDigitsInOrder) {
    // The result is text, so the leading zeros of '0012-3' survive as '00123'. A text without
    // digits gives null, the same as a null input, and not an empty text.
    const struct {
        QVariant in;
        QVariant out;
    } cases[] = {{QStringLiteral("12.345.678/0001-90"), QStringLiteral("12345678000190")},
                 {QStringLiteral("IE 0012-3"), QStringLiteral("00123")},
                 {QStringLiteral("sem digitos"), QVariant()},
                 {QVariant(), QVariant()}};
    for (const auto& c : cases) {
        EXPECT_EQ(value(QStringLiteral("select orvek.so_numero(:T) from dual"),
                        {{QStringLiteral("T"), c.in}}),
                  c.out)
            << c.in.toString().toStdString();
    }
    // As the several-entries answer compares two tax ids written differently.
    EXPECT_EQ(value(QStringLiteral("select count(*) from dual where orvek.so_numero(:A) = "
                                   "orvek.so_numero(:B)"),
                    {{QStringLiteral("A"), QStringLiteral("12.345.678/0001-90")},
                     {QStringLiteral("B"), QStringLiteral("12345678000190")}}),
              QVariant(1));
}

TEST_F(SatelliteRoutines, ReplicationModeIsPerSessionUntilDisabled) {
    const QString mode = QStringLiteral("select orvek.pkg_rpl.replication_mode from dual");
    // Outside replication the mode answers 0, not null.
    EXPECT_EQ(value(mode), QVariant(0));
    conn().execute(QStringLiteral("BEGIN ORVEK.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    EXPECT_EQ(value(mode), QVariant(1));
    // This connection is opened while the first one has the mode enabled and still reads 0, so the
    // switch is not shared between sessions.
    auto other = db.connect();
    EXPECT_EQ(other->query(mode).rows.value(0).value(0), QVariant(0));
    conn().execute(QStringLiteral("BEGIN ORVEK.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
    EXPECT_EQ(value(mode), QVariant(0));
}

TEST_F(SatelliteRoutines, PreAuthorizedAmountAddsTheSpeciesPercentToTheItems) {
    // Species 5 carries the 10 percent that the update below applies to order 700.
    conn().execute(
        QStringLiteral("INSERT INTO ORVEK_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, "
                       "DESCRICAO, TIPO, TIPO_INTEGRACAO_API, PERC_PRE_AUTORIZACAO) "
                       "VALUES (5, 'Cartão', 'CT', 1, 10)"));
    order(700, 5);
    item(7001, 700, 3, 10.005);  // 30.015 -> 30.02
    item(7002, 700, 1.5, 20);    // 30.00
    // An order without a species has no percentage to add, so its amount should be the plain sum
    // of its items.
    order(701, QVariant());
    item(7011, 701, 2, 1.25);
    const QString busca = QStringLiteral(
        "select nvl(ORVEK_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(:P), 0) from dual");
    // Nothing is stored until the update procedure has run; the NVL in the query turns the missing
    // amount into 0.
    EXPECT_EQ(value(busca, {{QStringLiteral("P"), 700}}).toDouble(), 0.0);
    // The block ends with its own commit, so the update has to accept running inside a block that
    // closes the transaction.
    const QString atualiza = QStringLiteral(
        "begin orvek_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:p_sequencial_pedido); "
        "commit; end;");
    conn().execute(atualiza, {{QStringLiteral("P_SEQUENCIAL_PEDIDO"), 700}});
    conn().execute(atualiza, {{QStringLiteral("P_SEQUENCIAL_PEDIDO"), 701}});
    // The items give 30.02 + 30.00 = 60.02; ten percent more is 66.022, which is rounded to 66.02.
    EXPECT_DOUBLE_EQ(value(busca, {{QStringLiteral("P"), 700}}).toDouble(), 66.02);  // 60.02 +10%
    // The items give 2 * 1.25 = 2.5, and nothing is added.
    EXPECT_DOUBLE_EQ(value(busca, {{QStringLiteral("P"), 701}}).toDouble(), 2.5);    // no species
    // Asked without NVL, so the null for an order that does not exist is visible; the query used
    // above would show it as 0.
    EXPECT_TRUE(value(QStringLiteral("select ORVEK_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(9) "
                                     "from dual"))
                    .isNull());

    // A test sets the host's answer.
    db.database().packages().setFixedResult(
        QStringLiteral("ORVEK_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO"), 1234.5);
    // The fixed answer wins over the 66.02 stored for this order.
    EXPECT_DOUBLE_EQ(value(busca, {{QStringLiteral("P"), 700}}).toDouble(), 1234.5);
}

TEST_F(SatelliteRoutines, TheLinkNotificationJoinsTheCallersTransaction) {
    // The order is inserted before the savepoint, so it is not part of the transaction that is
    // rolled back below.
    order(710, QVariant());
    // The link is also compared, so the count is 1 only if the routine copied it from the order
    // into the notification.
    const QString count = QStringLiteral(
        "select count(*) from ORVEK_VEN.NOTIFICACAO_LINK_PGTO "
        "where SEQUENCIAL_PEDIDO = 710 and URL_LINK = 'https://pay/x'");
    conn().savepoint(QStringLiteral("CALLER"));  // the caller's open transaction
    conn().execute(QStringLiteral("begin ORVEK_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:P); "
                                  "end;"),
                   {{QStringLiteral("P"), 710}});
    EXPECT_EQ(value(count), QVariant(1));
    conn().rollback();
    // The row disappears with the caller's rollback, which it could not do if the routine had
    // committed its own work.
    EXPECT_EQ(value(count), QVariant(0));
}

TEST_F(SatelliteRoutines, TheRegistrationCacheDatesItsRows) {
    // The statement leaves out the data column, so its value has to come from the database side.
    // The binds are given in upper case although the statement writes them in mixed case.
    conn().execute(QStringLiteral("insert into ORVEK.CACHE_CADASTRO(cnpj, uf, xml) "
                                  "values (:pCNPJ, :pUF, :pXML)"),
                   {{QStringLiteral("PCNPJ"), QStringLiteral("1")},
                    {QStringLiteral("PUF"), QStringLiteral("SP")},
                    {QStringLiteral("PXML"), QStringLiteral("<cStat>111</cStat>")}});
    // The date must lie within the last day and not in the future. A row whose date stayed null
    // would fail both comparisons and give a count of 0.
    EXPECT_EQ(value(QStringLiteral("select count(*) from ORVEK.CACHE_CADASTRO where cnpj = '1' "
                                   "and data >= (sysdate - 1) and data <= sysdate")),
              QVariant(1));
}

}  // namespace
}  // namespace hostdb::test
