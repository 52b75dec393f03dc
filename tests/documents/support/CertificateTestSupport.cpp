/*
 * Builds the common ground of the certificate tests: database rows for orders, items, batches and
 * invoices, a fixed clock, and a fake host form filled with matching data. SetUp stores the rows
 * and prepares the fixture's own form; a test that makes further forms passes each to PrepareForm
 * and then to FillReport, since the report rows are not part of the preparation. SetOrders and
 * KeyZeroRows write and read the order list in the database, and BatchMark reads back what is
 * stored on a batch. After a print, the pages of the closed job can go to ExpectGolden, which
 * checks them against their PDF and a stored text.
 */
#include "CertificateTestSupport.h"

#include "PdfText.h"
#include "platform/textprint/TextRenderer.h"

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <cstdio>

namespace documents::test {

// The base fixture comes first, because the statements below need its database. The form is
// prepared last.
void CertificateTest::SetUp() {
    FrameTest::SetUp();
    handOver();
    // Without a fixed time, anything printed from the clock would change from run to run and no
    // stored text could match.
    platform::core::Clock::set([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0)); });
    // Rows come after the ones they refer to, so the order of the list matters. Batch 851, for
    // example, leads over item batch 861 and item 891 to order 881, and its CODIGO_SIF 1234 equals
    // the number given to company 1 in the first statement; 852 reaches the same order with 2468.
    // Order 883 gets an item but no invoice.
    const char* statements[] = {
        "UPDATE ORVEK_FIS.EMPRESA SET SIF = 1234 WHERE CODIGO_EMPRESA = 1",
        "INSERT INTO ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
        "COMESTIVEL) VALUES (871, 'T871', 'PICANHA TESTE', 1)",
        "INSERT INTO ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
        "COMESTIVEL) VALUES (872, 'T872', 'SEBO TESTE', 0)",
        "INSERT INTO ORVEK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE) VALUES (881, 99881, 1, 1)",
        "INSERT INTO ORVEK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE) VALUES (882, 99882, 1, 2)",
        "INSERT INTO ORVEK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE) VALUES (883, 99883, 1, 3)",
        "INSERT INTO ORVEK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (891, 881, 871)",
        "INSERT INTO ORVEK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (892, 882, 872)",
        "INSERT INTO ORVEK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (893, 883, 871)",
        "INSERT INTO ORVEK_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (861, 891)",
        "INSERT INTO ORVEK_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (862, 891)",
        "INSERT INTO ORVEK_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (863, 892)",
        "INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_EMPRESA, "
        "CODIGO_SIF, TIPO_DOCUMENTO, NUMERO_DOCUMENTO) VALUES (851, 861, 1, '1234', 'X', 7)",
        "INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_EMPRESA, "
        "CODIGO_SIF, TIPO_DOCUMENTO, NUMERO_DOCUMENTO) VALUES (852, 862, 1, '2468', 'X', 7)",
        "INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_EMPRESA, "
        "CODIGO_SIF, TIPO_DOCUMENTO, NUMERO_DOCUMENTO) VALUES (853, 863, 1, '1234', 'X', 7)",
        "INSERT INTO ORVEK_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO) VALUES (841, 95001, 1, 1, 881)",
        "INSERT INTO ORVEK_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO) VALUES (842, 95002, 1, 2, 882)",
        "INSERT INTO ORVEK_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (831, 841, 871)",
        "INSERT INTO ORVEK_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (832, 842, 872)",
    };
    for (const char* sql : statements) hostExec(QString::fromUtf8(sql));

    PrepareForm(form);
}

// Leaves the report query and the memo untouched. Static, so it serves the fixture's form as well
// as one a test declares itself.
void CertificateTest::PrepareForm(FakeCertificateForm& f) {
    f.q_Empresa.rows = {
        {{"CIDADE", Str("CHAPECO - SC")}, {"NOME_EMPRESA", Str("ORVEK ALIMENTOS S.A.")}}};
    f.q_Empresa.Open();
    f.q_Verifica_Imprime_Dados.rows = {
        {{"IMPRIME_DADOS_CERTIFICADO", Num(0)}, {"SOMA_FRETE_NOTA", Num(0)}}};
    f.q_Verifica_Imprime_Dados.Open();
    f.numeroDocumento = 4711;
    f.vias.value = 3;
    // Differs from the 06:45 in the report rows, so a page shows which of the two times was
    // printed.
    f.horaLacre.time = platform::core::EncodeTime(14, 30, 0, 0);
    f.OpenJob();
}

// The clock is shared by the whole process; left set, it would give later tests the fixed date
// too.
void CertificateTest::TearDown() {
    platform::core::Clock::reset();
    FrameTest::TearDown();
}

// Replaces the list instead of adding to it, so calls in a loop don't pile up orders. An empty
// vector leaves key 0 without rows.
void CertificateTest::SetOrders(const std::vector<int>& pedidos) {
    hostExec(QStringLiteral("DELETE ORVEK.CLAUSULA_IN WHERE CHAVE = 0"));
    for (int pedido : pedidos) {
        hostExec(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, ?)"),
                 {pedido});
    }
}

// Counts rows, not distinct orders; an empty key gives 0.
int CertificateTest::KeyZeroRows() {
    return hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 0"))
        .toInt();
}

// For batch 851 as SetUp stores it, 'X' and 7 give "X/7". The number passes through an integer, so
// no decimals appear, and a null one reads as 0: a batch with both fields null gives "/0".
QString CertificateTest::BatchMark(int lote) {
    const QVariant tipo = hostScalar(
        QStringLiteral(
            "SELECT TIPO_DOCUMENTO FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = ?"),
        {lote});
    const QVariant numero = hostScalar(
        QStringLiteral(
            "SELECT NUMERO_DOCUMENTO FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = ?"),
        {lote});
    return tipo.toString() + QLatin1Char('/') + QString::number(numero.toLongLong());
}

// The index counts from 0 and the printed number from 1: index 2 gives "CORTE 03", quantity 42 and
// weight 1000.5 + 24.5 = 1025. All other fields are the same in each row, so a test that needs a
// second client or city changes the row itself.
Row CertificateTest::ReportRow(int indice) {
    // The fixed text takes 40 characters, which leaves room for any int and the closing null.
    char descricao[64];
    std::snprintf(descricao, sizeof descricao, "CARNE BOVINA RESFRIADA SEM OSSO - CORTE %02d",
                  indice + 1);
    // The keys agree with the rows SetUp stores: order 881, product 871, company 1, invoice 95001,
    // number 1234. The issue date is one day before the fixed clock, so the two dates can be told
    // apart on a page.
    return {
        {"DESCRICAO", Str(descricao)},
        {"NATUREZA_VOLUME", Str("CAIXAS")},
        {"QUANTIDADE", Num(40 + indice)},
        {"PESO", Num(1000.5 + 12.25 * indice)},
        {"NOTAS", Str("95001")},
        {"CONSIGNATARIO", Str("SUPERMERCADOS BOA VISTA LTDA")},
        {"DESTINO", Str("SAO PAULO - SP")},
        {"PONTO_EMBARQUE", Str("CHAPECO - SC")},
        {"CIDADE", Str("CHAPECO")},
        {"REMETENTE", Str("ORVEK ALIMENTOS S.A.")},
        {"EMBARCADOR", Str("ORVEK ALIMENTOS S.A.")},
        {"MARCA", Str("ORVEK")},
        {"ESTABELECIMENTO_ORIGEM", Str("")},
        {"SIF", Str("1234")},
        {"SIF_EMPRESA", Str("1234")},
        {"NOME_FANTASIA", Str("ORVEK")},
        {"MEIO_TRANSPORTE", Str("CAMINHAO VOLVO FH 540 PLACA: ABC1D23")},
        {"PLACA_VEICULO", Str("ABC1D23")},
        {"PLACAS", Str("ABC1D23/XYZ9K87")},
        {"HORA_LACRE", Str("06:45")},
        {"NUMERO_LACRE", Str("SC-0012345")},
        {"DATA_EMISSAO", Num(platform::core::EncodeDate(2026, 12, 16))},
        {"OBSERVACAO_CERTIFICADO", Str("")},
        {"SEQUENCIAL_PEDIDO", Num(kPedidoComestivel)},
        {"SEQUENCIAL_PRODUTO", Num(871)},
        {"CODIGO_EMPRESA", orvek::HostValue::Number(1, "1")},
    };
}

// Discards earlier rows, so a test's own changes to them must come after this call.
void CertificateTest::FillReport(FakeCertificateForm& f, int n) {
    f.q_Relatorio.rows.clear();
    for (int i = 0; i < n; ++i) f.q_Relatorio.rows.push_back(ReportRow(i));
    f.q_Relatorio.Open();
    // The host leaves the first row's consignee and destination as the initial ones.
    if (n > 0) {
        // With n = 0 there is no first row to read, and the form keeps the initial values it had.
        f.consignatarioInicial = f.q_Relatorio.rows[0]["CONSIGNATARIO"].text;
        f.destinoInicial = f.q_Relatorio.rows[0]["DESTINO"].text;
    }
}

void ExpectGolden(const QString& name, const platform::textprint::DisplayList& pages) {
    // An empty string means that PDF and text agree. A difference is recorded without stopping, so
    // the stored text is compared as well.
    EXPECT_EQ(textprint_test::ComparePdfWithText(pages, QStringLiteral(DOCUMENTS_PDF_DIR), name)
                  .toStdString(),
              std::string())
        << "the PDF of " << name.toStdString() << " and its text rendering differ";
    const QString rendering = platform::textprint::RenderText(pages);
    const QString path = QStringLiteral(DOCUMENTS_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    // Being set is enough, whatever the value, even "0". The run then writes the file and returns
    // without comparing.
    if (qEnvironmentVariableIsSet("ORVEK_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(rendering.toUtf8());
        return;
    }
    QFile in(path);
    // Ends this function only; the calling test goes on after a missing file.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "no golden file " << path.toStdString();
    // Read as bytes without line-end conversion, just as it is written above, so changed line ends
    // in the stored file count as a difference.
    const QString expected = QString::fromUtf8(in.readAll());
    EXPECT_EQ(expected.toStdString(), rendering.toStdString()) << "golden " << name.toStdString();
}

}  // namespace documents::test
