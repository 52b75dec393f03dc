// The outside services of the stand-in host: started from the main window, with the company's
// settings pointing at them, so that the libraries' registration check and card checkout reach
// them with the credentials the settings hold.

#include "HostTestSupport.h"

#include "host/MainWindow.h"
#include "host/standins/OutsideServices.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"

#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace host::test {
namespace {

namespace net = platform::net;

// Runs the statement and returns the values of its first row, in column order. A failed statement
// and one that finds no row both record a test failure and give an empty list; the test itself
// goes on, so a caller must check the size before it indexes the list.
QVariantList row(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    QVariantList values;
    // When the query runs but finds nothing, the error text may be empty, so the message leads
    // with the SQL to tell which lookup failed.
    if (!query.exec(sql) || !query.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return values;
    }
    for (int i = 0; i < query.record().count(); ++i) values << query.value(i);
    return values;
}

TEST(OutsideServices, StartedFromTheWindowWithTheSettingsPointingAtThem) {
    testApplication();
    TestInstallation installation;
    HostSession session(installation.options(installation.path(QStringLiteral("libs"))));
    session.open();
    MainWindow window(session);
    // Fatal checks here, since the later steps read the address from the services object and send
    // requests to what was started.
    ASSERT_TRUE(window.startOutsideServices());
    ASSERT_NE(window.outsideServices(), nullptr);
    EXPECT_TRUE(window.startOutsideServices());  // once only

    // The middleware answers the consultation the settings describe.
    const QVariantList nfe =
        row(session.database(), QStringLiteral("SELECT EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                                               "EDOC_USUARIO, EDOC_SENHA FROM "
                                               "ORVEK_NFE.PARAMETROS WHERE CODIGO_EMPRESA = %1")
                                    .arg(session.settings().company));
    // The indexes 0 to 4 used below follow the column order of the SELECT: host, port, group, user
    // and password.
    ASSERT_EQ(nfe.size(), 5);
    net::HttpRequest consulta;
    // The three values go in with one arg() call, which replaces all markers in a single pass, so
    // a percent sign inside a value is not taken for another marker.
    consulta.url = QStringLiteral(
                       "http://%1:%2/ManagerAPIWeb/nfe/conscad?grupo=%3&cnpj=1&"
                       "CNPJConsCad=12.345.678/0001-90&UF=SP")
                       .arg(nfe[0].toString(), nfe[1].toString(), nfe[2].toString());
    consulta.basic = net::BasicCredentials{nfe[3].toString(), nfe[4].toString()};
    const net::HttpResponse resposta = net::send(consulta);
    EXPECT_EQ(resposta.status, 200);
    EXPECT_TRUE(resposta.body.contains("<cStat>111</cStat>"));
    EXPECT_TRUE(resposta.body.contains("<cSit>1</cSit>"));
    // The same request with nothing but the password changed, so the 401 can come from no other
    // difference.
    consulta.basic = net::BasicCredentials{nfe[3].toString(), QStringLiteral("outra")};
    EXPECT_EQ(net::send(consulta).status, 401);

    // The checkout hands a token to the integration's credentials.
    const QVariantList api =
        row(session.database(), QStringLiteral("SELECT URL, USUARIO, SENHA FROM "
                                               "ORVEK_MAT.INTEGRACAO_API WHERE "
                                               "ID_INTEGRACAO_API = %1")
                                    .arg(standins::OutsideServices::kIntegracao));
    ASSERT_EQ(api.size(), 3);
    // The last part of the token address is also read from the database. If the row is missing,
    // value(0) below gives an empty text instead of reading past the end.
    const QVariantList token =
        row(session.database(), QStringLiteral("SELECT STORED_PROCEDURE FROM "
                                               "ORVEK_MAT.INTEGRACAO_RECURSO WHERE "
                                               "NOME_RECURSO = 'Token'"));
    net::HttpRequest pedido;
    pedido.method = net::HttpMethod::Post;
    pedido.url = api[0].toString() + QLatin1Char('/') + token.value(0).toString();
    pedido.body = QByteArray("{}");
    pedido.contentType = "application/json";
    pedido.basic = net::BasicCredentials{api[1].toString(), api[2].toString()};
    const net::HttpResponse tokenResposta = net::send(pedido);
    EXPECT_EQ(tokenResposta.status, 200);
    EXPECT_TRUE(
        net::parseJson(tokenResposta.body)->toObject().contains(QStringLiteral("access_token")));
    // The list is compared element by element, and numeric variants compare by value, so the
    // integer type the driver returns for a column need not be the int written here.
    EXPECT_EQ(row(session.database(),
                  QStringLiteral("SELECT TIPO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API FROM "
                                 "ORVEK_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = %1")
                      .arg(standins::OutsideServices::kEspecieCartao)),
              (QVariantList{"CT", 1, standins::OutsideServices::kIntegracao}));
    // The window tells where they are.
    const auto* notes = window.findChild<QListWidget*>();
    // findChild without a name takes the first list widget it meets, and the address is looked for
    // in its last entry. A second list in the window, or a note added after the address, would
    // break this check.
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->item(notes->count() - 1)
                    ->text()
                    .contains(window.outsideServices()->checkoutAddress()));
}

}  // namespace
}  // namespace host::test
