// The invoice item rows the layouts install on the report query, run on the sample database:
// every variant as written (grouped inline view, DECODE against NULL, windows over the result,
// the outer join to the certificate compositions, the fleet's function in the select list).

#include "CertificateTestSupport.h"
#include "documents/certificates/InvoiceItemsQuery.h"
#include "frame/datamodule/LibraryQuery.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace documents::test {
namespace {

class InvoiceItemsQueryTest : public CertificateTest {
  protected:
    // The rows of the variant for the orders, each as the listed fields joined by "|".
    std::vector<std::string> Rows(const InvoiceItemsVariant& variante,
                                  const std::vector<int>& pedidos, const QStringList& campos) {
        SetOrders(pedidos);
        frame::LibraryQuery query;
        query.SQL() = ConsultaItensNotas(variante);
        query.Open();
        std::vector<std::string> rows;
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList values;
            for (const QString& campo : campos) values << query.FieldByName(campo).AsString();
            rows.push_back(values.join(u'|').toStdString());
        }
        return rows;
    }
};

// Orders 1 and 2 of the sample: invoices 5001 (two products) and 5002 (a product and one
// printed as three composition lines) of order 1 to SAO PAULO, 5003 of order 2 to CURITIBA.
TEST_F(InvoiceItemsQueryTest, TheCertificateRowsAreOnePerProductOfEachInvoice) {
    EXPECT_EQ(
        Rows(kItensCertificadoOmbrino, {1, 2},
             {QStringLiteral("NOTAS"), QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"),
              QStringLiteral("PESO"), QStringLiteral("QTDE_ITEM_NOTA"),
              QStringLiteral("CONSIGNATARIO"), QStringLiteral("DESTINO"),
              QStringLiteral("QUANTIDADE_TOTAL"), QStringLiteral("PESO_TOTAL")}),
        (std::vector<std::string>{
            "5001|CARNE BOVINA RESFRIADA SEM OSSO - CONTRA FILE|40|800,5|2|SUPERMERCADOS BOA "
            "VISTA LTDA|SAO PAULO - SP|8|3993,5",
            "5001|CARNE BOVINA RESFRIADA SEM OSSO - PICANHA|30|452,25|2|SUPERMERCADOS BOA "
            "VISTA LTDA|SAO PAULO - SP|8|3993,5",
            "5002|ALCATRA BOVINA CONGELADA|25|500|4|SUPERMERCADOS BOA VISTA LTDA|SAO PAULO - "
            "SP|8|3993,5",
            "5002|LINGUA BOVINA CONGELADA|20|40|4|SUPERMERCADOS BOA VISTA LTDA|SAO PAULO - "
            "SP|8|3993,5",
            "5002|CORACAO BOVINO CONGELADO|20|60|4|SUPERMERCADOS BOA VISTA LTDA|SAO PAULO - "
            "SP|8|3993,5",
            "5002|FIGADO BOVINO CONGELADO|20|100|4|SUPERMERCADOS BOA VISTA LTDA|SAO PAULO - "
            "SP|8|3993,5",
            "5003|CARNE BOVINA CONGELADA COM OSSO - COSTELA|60|1500|2|DISTRIBUIDORA DE "
            "CARNES SERRA AZUL LTDA|CURITIBA - PR|8|3993,5",
            "5003|CARNE BOVINA MOIDA CONGELADA|45|540,75|2|DISTRIBUIDORA DE CARNES SERRA "
            "AZUL LTDA|CURITIBA - PR|8|3993,5",
        }));
}

TEST_F(InvoiceItemsQueryTest, TheVariantsNumberTheInvoicesAndNameTheInspectionNumber) {
    hostExec(
        QStringLiteral("UPDATE ORVEK_VEN.PRODUTO SET SIF = 2468 WHERE SEQUENCIAL_PRODUTO = 4"));
    const QStringList campos = {QStringLiteral("NOTAS"), QStringLiteral("CODIGO_PRODUTO"),
                                QStringLiteral("SIF")};
    // Per invoice and the product's inspection number; the Tirrano guide: the print's
    // invoice range on every row and the company's inspection number.
    const std::vector<std::string> porNota = {"5003|1004|2468", "5003|1006|"};
    EXPECT_EQ(Rows(kItensGuiaOmbrino, {2}, campos), porNota);
    EXPECT_EQ(Rows(kItensCertificadoTirranoNorte, {2}, campos), porNota);
    EXPECT_EQ(Rows(kItensGuiaTirrano, {2}, campos),
              (std::vector<std::string>{"5003|1004|1234", "5003|1006|1234"}));
    EXPECT_EQ(Rows(kItensGuiaTirrano, {1, 2}, {QStringLiteral("NOTAS")}).front(), "5001 a 5003");
    // Only the certificate gives the invoice's row count and the order's observation.
    for (const InvoiceItemsVariant* v :
         {&kItensGuiaOmbrino, &kItensGuiaTirrano, &kItensCertificadoTirranoNorte}) {
        const QString sql = ConsultaItensNotas(*v).join(u'\n');
        EXPECT_FALSE(sql.contains(QStringLiteral("QTDE_ITEM_NOTA")));
        EXPECT_FALSE(sql.contains(QStringLiteral("OBSERVACAO_CERTIFICADO")));
    }
}

TEST_F(InvoiceItemsQueryTest, OnlyGeneratedAndPrintedInvoicesAndTheCompositionsFactors) {
    // Invoice 5003 cancelled, a second invoice of order 2 generated; product 6 composed of a
    // line that doubles the quantity and takes 25% of the weight and one that keeps both.
    hostExec(
        QStringLiteral("UPDATE ORVEK_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE NOTA_SAIDA = 5003"));
    hostExec(QStringLiteral(
        "INSERT INTO ORVEK_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (811, 5811, 1, "
        "2, 2, 1, 'G')"));
    hostExec(QStringLiteral(
        "INSERT INTO ORVEK_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (811, 811, 6, 10, "
        "200)"));
    hostExec(QStringLiteral(
        "INSERT INTO ORVEK_VEN.COMPOSICAO_CERTIFICADO (ID_COMPOSICAO_CERTIFICADO, "
        "SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE, PERCENTUAL) VALUES (811, 6, 'MOIDA DUPLA', 2, "
        "25)"));
    hostExec(QStringLiteral(
        "INSERT INTO ORVEK_VEN.COMPOSICAO_CERTIFICADO (ID_COMPOSICAO_CERTIFICADO, "
        "SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE, PERCENTUAL) VALUES (812, 6, 'MOIDA SIMPLES', "
        "0, 0)"));
    // The lines of one product come in no set order.
    std::vector<std::string> rows =
        Rows(kItensCertificadoOmbrino, {2},
             {QStringLiteral("NOTAS"), QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"),
              QStringLiteral("PESO"), QStringLiteral("QTDE_ITEM_NOTA")});
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"5811|MOIDA DUPLA|20|50|2",
                                              "5811|MOIDA SIMPLES|10|200|2"}));
}

TEST_F(InvoiceItemsQueryTest, TheVehicleIsNamedByTheFleetsFunction) {
    EXPECT_EQ(Rows(kItensGuiaOmbrino, {2}, {QStringLiteral("MEIO_TRANSPORTE")}).front(),
              "CAMINHAO VOLVO FH 540 FRIGORIFICO PLACA: ABC1D23");
    db.database().packages().setFixedResult(QStringLiteral("ORVEK_FRO.DESCRICAO_EQUIPAMENTO"),
                                            QStringLiteral("CARRETA DE TESTE"));
    EXPECT_EQ(Rows(kItensGuiaOmbrino, {2}, {QStringLiteral("MEIO_TRANSPORTE")}),
              (std::vector<std::string>{"CARRETA DE TESTE PLACA: ABC1D23",
                                        "CARRETA DE TESTE PLACA: ABC1D23"}));
    db.database().packages().setError(QStringLiteral("ORVEK_FRO.DESCRICAO_EQUIPAMENTO"), 20001,
                                      QStringLiteral("frota fora do ar"));
    SetOrders({2});
    frame::LibraryQuery query;
    query.SQL() = ConsultaItensNotas(kItensGuiaOmbrino);
    try {
        query.Open();
        ADD_FAILURE() << "the query opened with the fleet's function failing";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("frota fora do ar"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace documents::test
