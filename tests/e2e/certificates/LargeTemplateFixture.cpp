/*
 * Fills the test database, once per suite, with the orders that the large-template tests print.
 * After the base setup it adds two companies, a client and the load lists, then one catalogue of
 * edible and inedible products that all the orders draw on. A table of short order descriptions is
 * then turned into real orders, each taking the first products of one of the two lists. Load
 * lists, client and products come before the orders because their keys go into them. The ruler
 * text serves as observation or memo of a known length.
 */
#include "LargeTemplateFixture.h"

#include "hostdb/engine/Connection.h"
#include "hostdb/schema/Builders.h"
#include "hostdb/schema/CertificateBuilders.h"

#include <QDateTime>
#include <QVector>

namespace host::certificates::test {

namespace {

using hostdb::CertificateBuilders;

// Product keys in order of creation, so position i holds the code numbered i + 1 in either list.
struct Catalogue {
    QVector<qlonglong> comestiveis;
    QVector<qlonglong> naoComestiveis;
};

// Delivery falls one day after the invoice's issue date, so the two dates can be told apart in
// print. The load lists leave on the delivery day.
const QDate kEntrega(2026, 12, 15);
const QDate kEmissao(2026, 12, 14);

// Creates 36 edible products (12 cuts in 3 states) and 20 inedible ones (5 by-products, 4 times
// each). These sizes limit how many rows an order can have.
Catalogue products(hostdb::Session& s) {
    static const char* const cortes[] = {"ACEM",       "ALCATRA", "CONTRA FILE", "COXAO MOLE",
                                         "COXAO DURO", "CUPIM",   "FRALDINHA",   "LAGARTO",
                                         "MAMINHA",    "MUSCULO", "PATINHO",     "PICANHA"};
    static const char* const estados[] = {"RESFRIADO", "CONGELADO", "MATURADO"};
    static const char* const subprodutos[] = {"SEBO BOVINO INDUSTRIAL", "FARINHA DE CARNE E OSSOS",
                                              "COURO BOVINO SALGADO", "OSSOS BOVINOS IN NATURA",
                                              "FARINHA DE SANGUE"};
    Catalogue c;
    for (int i = 0; i < 36; ++i) {
        // The remainder picks the cut and the quotient the state: i = 13 gives cut 1 and state 1,
        // "ALCATRA BOVINO CONGELADO - LOTE 14". The running number keeps every description
        // different.
        const QString descricao =
            QStringLiteral("%1 BOVINO %2 - LOTE %3")
                .arg(QLatin1String(cortes[i % 12]), QLatin1String(estados[i / 12]))
                .arg(i + 1, 2, 10, QLatin1Char('0'));
        // Padding to three digits makes the codes sort as text in creation order, which the tests
        // rely on when they match rows with products.
        c.comestiveis << CertificateBuilders::product(
            s, QStringLiteral("E%1").arg(i + 1, 3, 10, QLatin1Char('0')), descricao,
            QStringLiteral("CAIXAS"), true);
    }
    for (int i = 0; i < 20; ++i) {
        // The five names repeat, told apart by the running number: i = 7 gives "COURO BOVINO
        // SALGADO - PARTIDA 08" with code N008.
        const QString descricao = QStringLiteral("%1 - PARTIDA %2")
                                      .arg(QLatin1String(subprodutos[i % 5]))
                                      .arg(i + 1, 2, 10, QLatin1Char('0'));
        c.naoComestiveis << CertificateBuilders::product(
            s, QStringLiteral("N%1").arg(i + 1, 3, 10, QLatin1Char('0')), descricao,
            QStringLiteral("FARDOS"), false);
    }
    return c;
}

// The table below fills these members by position, so their order must not change without it.
// Members left out at the end of a row take the defaults: no observation and one batch under code
// 1234.
struct Pedido {
    int numero;
    // At most 36 for an edible order and 20 for an inedible one, because each row takes a
    // different product from its list.
    int linhas;
    bool comestivel = true;
    int empresa = 1;
    qlonglong cliente = 1;
    qlonglong romaneio = 0;
    QString observacao = {};
    // Every item gets one batch per code listed here, so two codes on 17 rows make 34 batches.
    QStringList lotes = {QStringLiteral("1234")};
};

void order(hostdb::Session& s, const Catalogue& c, const Pedido& p) {
    CertificateBuilders::Order o;
    o.numero = p.numero;
    o.empresa = p.empresa;
    o.cliente = p.cliente;
    o.romaneio = p.romaneio;
    o.entrega = kEntrega;
    o.observacaoCertificado = p.observacao;
    // Distinct order numbers give distinct invoice numbers, as the offset is the same for all.
    o.notaSaida = p.numero - 23000;  // invoices 7001 ...
    o.emissao = kEmissao;
    const QVector<qlonglong>& produtos = p.comestivel ? c.comestiveis : c.naoComestiveis;
    for (int i = 0; i < p.linhas; ++i) {
        // Quantity and weight grow with the row, so no two rows of an order print the same
        // figures: the third row (i = 2) has 12 and 175.25.
        o.itens.append({produtos.at(i), 10.0 + i, 150.25 + 12.5 * i, p.lotes});
    }
    CertificateBuilders::order(s, o);
}

}  // namespace

QString texto(int n) {
    // A ruler: the tens' digit at every tenth character, dots between.
    QString t;
    // Only the tens' last digit is written, so position 90 shows 9, 100 shows 0 and 110 shows 1. A
    // cut or wrapped line can be located by counting from there. Zero or less gives an empty text.
    for (int k = 1; k <= n; ++k) t += k % 10 == 0 ? QChar(u'0' + (k / 10) % 10) : QLatin1Char('.');
    return t;
}

QString observacaoDe200() {
    return texto(200);
}

void LargeTemplatePrint::SetUpTestSuite() {
    CertificatePrint::SetUpTestSuite();
    hostdb::Connection& s = connection();
    // The companies added below are linked to the user the session is connected as, so the name is
    // asked of the database and not written here.
    const QString usuario =
        s.query(QStringLiteral("SELECT USER FROM DUAL")).rows.value(0).value(0).toString();
    hostdb::Builders::company(s, 3, QStringLiteral("ORVEK NORDESTE ALIMENTOS LTDA"));
    hostdb::Builders::company(s, 6, QStringLiteral("ORVEK CENTRO OESTE CARNES LTDA"));
    // The inspection number matches the batch code that this company's order has in the table
    // below; company 6 does the same with 6666.
    CertificateBuilders::inspectionData(s, 3, QStringLiteral("FEIRA DE SANTANA"),
                                        QStringLiteral("BA"), 5555);
    CertificateBuilders::inspectionData(s, 6, QStringLiteral("RONDONOPOLIS"), QStringLiteral("MT"),
                                        6666);
    CertificateBuilders::printParameters(s, 3, 1);
    CertificateBuilders::printParameters(s, 6, 0);
    hostdb::Builders::userCompany(s, usuario, 3);
    hostdb::Builders::userCompany(s, usuario, 6);

    const qlonglong longo =
        CertificateBuilders::client(s, QStringLiteral("DISTRIBUIDORA DE ALIMENTOS SANTA CLARA SA"),
                                    QStringLiteral("BLUMENAU"), QStringLiteral("SC"));
    const QDateTime saida(kEntrega, QTime(5, 30));
    // The load lists differ in the plates after the first: one here, two on the next list and none
    // on those of companies 2, 3 and 6.
    const qlonglong umaCarreta = CertificateBuilders::loadList(s, 1, 801, QStringLiteral("MNO3P45"),
                                                               {QStringLiteral("JKL6M78")},
                                                               QStringLiteral("SC-0020001"), saida);
    const qlonglong duasCarretas =
        CertificateBuilders::loadList(s, 1, 802, QStringLiteral("ABC1D23"),
                                      {QStringLiteral("XYZ9K87"), QStringLiteral("RST5U67")},
                                      QStringLiteral("SC-0020002"), saida);
    const qlonglong empresa2 = CertificateBuilders::loadList(
        s, 2, 803, QStringLiteral("GHI2J34"), {}, QStringLiteral("RS-0003003"), saida);
    const qlonglong empresa3 = CertificateBuilders::loadList(
        s, 3, 804, QStringLiteral("DEF7G89"), {}, QStringLiteral("BA-0004004"), saida);
    const qlonglong empresa6 = CertificateBuilders::loadList(
        s, 6, 805, QStringLiteral("UVW1X23"), {}, QStringLiteral("MT-0005005"), saida);

    const Catalogue c = products(s);
    using namespace pedidos;
    // The columns are number, rows, edible, company, client and load list, and an order uses a
    // load list of its own company. Row counts run without a gap from 12 to 18 for edible orders,
    // so neighbouring counts can be printed on either side of a page's limit. The largest, 34
    // edible and 16 inedible, stay within the catalogue. The DIVERSOS pairs share a load list but
    // have clients 1 and 2.
    const Pedido list[] = {
        {kComestivel3, 3, true, 1, 1, duasCarretas},
        {kNaoComestivel3, 3, false, 1, 1, umaCarreta},
        {kComestivel12, 12, true, 1, 1, duasCarretas},
        {kComestivel13, 13, true, 1, 1, duasCarretas},
        {kComestivel14, 14, true, 1, 1, umaCarreta},
        {kComestivel15, 15, true, 1, 1, umaCarreta},
        {kComestivel16, 16, true, 1, 1, umaCarreta},
        {kComestivel17,
         17,
         true,
         1,
         1,
         umaCarreta,
         {},
         {QStringLiteral("1234"), QStringLiteral("2468")}},
        {kComestivel18, 18, true, 1, 1, umaCarreta},
        {kComestivel20, 20, true, 1, 1, umaCarreta},
        {kComestivel34, 34, true, 1, 1, umaCarreta},
        {kNaoComestivel5, 5, false, 1, 1, duasCarretas},
        {kNaoComestivel8, 8, false, 1, 1, umaCarreta},
        {kNaoComestivel12, 12, false, 1, 1, umaCarreta},
        {kNaoComestivel13, 13, false, 1, 1, umaCarreta},
        {kNaoComestivel14, 14, false, 1, 1, umaCarreta},
        {kDiversosA, 1, true, 1, 1, umaCarreta},
        {kDiversosB, 2, true, 1, 2, umaCarreta},
        {kDiversosNaoComestivelA, 1, false, 1, 1, umaCarreta},
        {kDiversosNaoComestivelB, 16, false, 1, 2, umaCarreta},
        // The order with the observation after the two without: it comes last in the report.
        {kSemObservacao2, 2, true, 1, 3, umaCarreta},
        {kSemObservacao18, 18, true, 1, 3, umaCarreta},
        {kComObservacao1, 1, true, 1, 3, umaCarreta, observacaoDe200()},
        {kConsignatarioLongo, 2, true, 1, longo, umaCarreta},
        {kEmpresa2NaoComestivel, 3, false, 2, 4, empresa2, {}, {QStringLiteral("4321")}},
        {kEmpresa2Comestivel, 3, true, 2, 4, empresa2, {}, {QStringLiteral("4321")}},
        {kEmpresa6NaoComestivel, 3, false, 6, 4, empresa6, {}, {QStringLiteral("6666")}},
        {kEmpresa3NaoComestivel, 3, false, 3, 4, empresa3, {}, {QStringLiteral("5555")}},
    };
    for (const Pedido& p : list) order(s, c, p);
}

}  // namespace host::certificates::test
