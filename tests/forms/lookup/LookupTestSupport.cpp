/*
 * Supplies the look-up tests with a table of clients and with helpers that read the codes of the
 * rows found. The table is created and filled before the hand-over. One reader walks a form's
 * query and the other runs a statement on the host connection; both keep the row order, so their
 * lists can be compared.
 */
#include "LookupTestSupport.h"

#include "platform/data/Field.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace forms::test {

const QString LookupTest::kClientes = QStringLiteral(
    "SELECT CODIGO \"Código\", FANTASIA \"Fantasia\", CIDADE \"Cidade\" "
    "FROM ORVEK_VEN.CLIENTE_PESQUISA");

void LookupTest::SetUp() {
    FrameTest::SetUp();
    createClients();
    handOver();
}

void LookupTest::createClients() {
    hostExec(
        QStringLiteral("CREATE TABLE ORVEK_VEN.CLIENTE_PESQUISA (CODIGO NUMBER(10), "
                       "FANTASIA VARCHAR2(60), CIDADE VARCHAR2(40))"));
    // The names mix letter case, accents and apostrophes, and one is NULL. A search for SOL that
    // ignores case finds 1, 2 and 3.
    const QList<QVariantList> rows = {
        {1, QStringLiteral("Padaria Sol"), QStringLiteral("Curitiba")},
        {2, QStringLiteral("Mercado Solar"), QStringLiteral("Londrina")},
        {3, QStringLiteral("SOL NASCENTE"), QStringLiteral("Maringá")},
        {4, QStringLiteral("Bar do Zé"), QStringLiteral("Curitiba")},
        {5, QStringLiteral("D'Ávila Alimentos"), QStringLiteral("Cascavel")},
        {6, QStringLiteral("Casa d'Ouro"), QStringLiteral("Londrina")},
        {7, QStringLiteral("açougue central"), QStringLiteral("Toledo")},
        {8, QVariant(), QStringLiteral("Curitiba")},
    };
    for (const QVariantList& row : rows)
        hostExec(QStringLiteral("INSERT INTO ORVEK_VEN.CLIENTE_PESQUISA (CODIGO, FANTASIA, "
                                "CIDADE) VALUES (?, ?, ?)"),
                 row);
}

// An inactive query gives an empty list. The walk moves the cursor to the end, so the record that
// was current is restored if there was one.
QList<int> LookupTest::codes(platform::data::Query& query, const QString& field) {
    QList<int> result;
    if (!query.Active()) return result;
    const int recNo = query.RecNo();
    for (query.First(); !query.Eof(); query.Next())
        result << query.FieldByName(field).Value().toInt();
    if (recNo > 0) query.SetRecNo(recNo);
    return result;
}

QList<int> LookupTest::hostCodes(const QString& sql) {
    QList<int> result;
    QSqlQuery query(host);
    // A failing statement marks the test as failed but lets it go on with an empty list.
    if (!query.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return result;
    }
    // Without a column named "Código" the index is -1 and the first column is read.
    const int column = query.record().indexOf(QStringLiteral("Código"));
    while (query.next()) result << query.value(column < 0 ? 0 : column).toInt();
    return result;
}

void LookupTest::screenshot(platform::ui::Form& form, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(platform::ui::testing::SaveScreenshot(
        form, dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

}  // namespace forms::test
