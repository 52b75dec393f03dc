#pragma once

#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/plsql/BlockRunner.h"

#include <ostream>

// Readable QString output in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace hostdb::test {

// A database with two small tables of orders and items for the blocks to work on:
//   ORVEK_VEN.BLOCO_PEDIDO (ID, SITUACAO, VALOR, ORDEM, DATA)  ids 1..3, ORDEM 1..3
//   ORVEK_VEN.BLOCO_ITEM   (ID, ID_PEDIDO, QUANTIDADE)        two items on order 1
// and the sequence ORVEK_VEN.SQ_BLOCO_ITEM.
class BlockTest : public HostDbTest {
  protected:
    void SetUp() override {
        conn().execute(QStringLiteral(
            "CREATE TABLE ORVEK_VEN.BLOCO_PEDIDO (ID NUMBER(10) NOT NULL PRIMARY KEY, SITUACAO "
            "VARCHAR2(1), VALOR NUMBER(12,2), ORDEM NUMBER(5), DATA DATE)"));
        conn().execute(QStringLiteral(
            "CREATE TABLE ORVEK_VEN.BLOCO_ITEM (ID NUMBER(10) PRIMARY KEY, ID_PEDIDO "
            "NUMBER(10), QUANTIDADE NUMBER(12,3))"));
        conn().execute(QStringLiteral(
            "CREATE SEQUENCE ORVEK_VEN.SQ_BLOCO_ITEM START WITH 100 INCREMENT BY 1"));
        conn().execute(QStringLiteral(
            "INSERT INTO ORVEK_VEN.BLOCO_PEDIDO VALUES (1, 'A', 10.5, 1, TO_DATE('15/03/2024', "
            "'DD/MM/YYYY'))"));
        conn().execute(
            QStringLiteral("INSERT INTO ORVEK_VEN.BLOCO_PEDIDO VALUES (2, 'A', 20, 2, NULL)"));
        conn().execute(
            QStringLiteral("INSERT INTO ORVEK_VEN.BLOCO_PEDIDO VALUES (3, 'F', 30, 3, NULL)"));
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.BLOCO_ITEM VALUES (10, 1, 5)"));
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.BLOCO_ITEM VALUES (11, 1, 7)"));
    }

    void run(const QString& block, Binds& binds) { plsql::runBlock(conn(), block, binds); }
    void run(const QString& block) {
        Binds binds;
        run(block, binds);
    }
    // The error a block raises; a failure of the test when it raises none.
    OracleError errorOf(const QString& block, Binds binds = {}) {
        try {
            run(block, binds);
        } catch (const OracleError& e) {
            return e;
        }
        ADD_FAILURE() << "the block raised no error: " << block.toStdString();
        return OracleError(0, QString());
    }
    QVariant scalar(const QString& sql, const Binds& binds = {}) {
        const ResultSet rs = conn().query(sql, binds);
        return rs.rows.isEmpty() ? QVariant() : rs.rows.front().value(0);
    }
    // The value of :R after the block, as text (NULL as "<null>").
    QString result(const QString& block, Binds binds = {}) {
        run(block, binds);
        const QVariant r = binds.value(QStringLiteral("R"));
        if (!r.isValid() || r.isNull()) return QStringLiteral("<null>");
        if (r.typeId() == QMetaType::QDateTime)
            return r.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return r.toString();
    }
    QString situacoes() {
        return scalar(QStringLiteral(
                          "SELECT LISTAGG(ID || SITUACAO, ',') WITHIN GROUP (ORDER BY ID) FROM "
                          "ORVEK_VEN.BLOCO_PEDIDO"))
            .toString();
    }
};

}  // namespace hostdb::test
