/*
 * Builds the lines of one Oracle SELECT from a variant's flags. ConsultaItensNotas wraps the
 * grouped inline view TMP in an outer select, since the outer columns compare or combine values
 * that exist only once the rows are grouped. ColunasInternas and Agrupamento read the same flags
 * and must change together: Oracle rejects the statement when a selected expression is neither
 * aggregated nor grouped. Lista turns each list of expressions into indented, comma-separated
 * lines.
 */
#include "documents/certificates/InvoiceItemsQuery.h"

namespace documents {

namespace {

// Weight of a row. A zero sum gives 0, a null or zero PERCENTUAL gives the plain sum, and
// otherwise that percentage of it: a sum of 200 with PERCENTUAL 30 gives 60. It is shared because
// PESO and PESO_TOTAL must apply the same rule.
const QString kPeso = QStringLiteral(
    "DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), "
    "(SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))");

// Used both in the select list and in the GROUP BY, so the two cannot name different columns.
QString SifDaVariante(const InvoiceItemsVariant& v) {
    return v.sif == SifDaLinha::Produto ? QStringLiteral("PROD.SIF")
                                        : QStringLiteral("EMPRESA.SIF");
}

// Columns of the outer select, added after TMP.*. They can use only the aliases that
// ColunasInternas gives, not the tables behind them.
QStringList ColunasExternas(const InvoiceItemsVariant& v) {
    QStringList colunas;
    if (v.notas == NotasDaLinha::FaixaDaImpressao) {
        // Invoices 101 to 105 give "101 a 105", and a single invoice 101 gives "101". TO_CHAR
        // matters because DECODE takes its return type from the first result: with a numeric
        // NOTA_INI there, Oracle would try to turn "101 a 105" into a number and fail.
        colunas << QStringLiteral(
            "DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS");
    }
    // The lowest and highest value of a group are equal only when its non-null values are all the
    // same. Clients A and B in one group give INI A and FIM B, so the row prints DIVERSOS. DECODE
    // also treats two nulls as equal, which leaves the column null.
    colunas << QStringLiteral(
                   "DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') "
                   "CONSIGNATARIO")
            << QStringLiteral("DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO")
            << QStringLiteral(
                   "DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, "
                   "'DIVERSOS') ENDERECO_DESTINO");
    // Needs NotasDaLinha::PorNota: only then does TMP have a NOTAS column to partition by. In the
    // range variant NOTAS is an alias of this same select, which its analytic functions cannot
    // see.
    if (v.quantidadeItensNota)
        colunas << QStringLiteral("COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA");
    return colunas;
}

// Columns of the grouped view. Whatever stands outside an aggregate here must be built from
// expressions listed in Agrupamento, under the same flag where it is optional. The _INI and _FIM
// aliases are read by ColunasExternas.
QStringList ColunasInternas(const InvoiceItemsVariant& v) {
    QStringList colunas = {
        QStringLiteral("DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,"
                       "PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO"),
        QStringLiteral("PROD.ESPECIE_VOLUME NATUREZA_VOLUME"),
        QStringLiteral("EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE"),
        QStringLiteral("EMPRESA.CIDADE CIDADE"),
        QStringLiteral("EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM"),
        QStringLiteral("EMPRESA.RAZAO_SOCIAL REMETENTE"),
        QStringLiteral("MAX(NVL(NOTA.MARCA, ' ')) MARCA"),
        QStringLiteral("MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI"),
        QStringLiteral("MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM"),
        QStringLiteral("EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM"),
        QStringLiteral("EMPRESA.RAZAO_SOCIAL EMBARCADOR"),
        QStringLiteral("SUBSTR(ORVEK_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||"
                       "' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE"),
        QStringLiteral("ROMANEIO.PLACA_VEICULO PLACA_VEICULO"),
        QStringLiteral("MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI"),
        QStringLiteral("MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM"),
        QStringLiteral("MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI"),
        QStringLiteral("MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM"),
        QStringLiteral("TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE"),
        QStringLiteral("ROMANEIO.NUMERO_LACRE NUMERO_LACRE"),
    };
    if (v.notas == NotasDaLinha::PorNota) {
        colunas << QStringLiteral("NOTA.NOTA_SAIDA NOTAS");
    } else {
        // The inner MIN and MAX work per group and the outer ones, with OVER(), across all groups,
        // so every row carries the same range. Groups with invoices 101 to 103 and 104 to 105 both
        // get NOTA_INI 101 and NOTA_FIM 105.
        colunas << QStringLiteral("MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI")
                << QStringLiteral("MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM");
    }
    // A composition line multiplies the quantity: a sum of 10 with C.QUANTIDADE 3 gives 30, while
    // null or zero leaves 10. The OVER() columns are computed after grouping, so QUANTIDADE_TOTAL
    // counts the result's rows, not the items, and PESO_TOTAL adds up the rows' weights.
    colunas << QStringLiteral(
                   "DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), "
                   "SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE")
            << kPeso + QStringLiteral(" PESO") << QStringLiteral("COUNT(*) OVER() QUANTIDADE_TOTAL")
            << QStringLiteral("SUM(") + kPeso + QStringLiteral(") OVER() PESO_TOTAL")
            << QStringLiteral("NOTA.DATA_EMISSAO DATA_EMISSAO")
            << SifDaVariante(v) + QStringLiteral(" SIF");
    // Both branches give CODIGO_PRODUTO and SEQUENCIAL_PEDIDO; the variants' ORDER BY lists rely
    // on the first.
    if (v.sequencialProduto) {
        colunas << QStringLiteral("PROD.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO")
                << QStringLiteral("PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO")
                << QStringLiteral("PROD.CODIGO_PRODUTO CODIGO_PRODUTO");
    } else {
        colunas << QStringLiteral("PROD.CODIGO_PRODUTO CODIGO_PRODUTO")
                << QStringLiteral("PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO");
    }
    if (v.observacaoCertificado) {
        colunas << QStringLiteral("PED.OBSERVACAO_CERTIFICADO OBSERVACAO_CERTIFICADO");
    }
    return colunas;
}

// One row comes out per distinct combination of these expressions. Even without NOTA_SAIDA, the
// issue date and the order stay in the list, so invoices of different dates or orders are not
// merged.
QStringList Agrupamento(const InvoiceItemsVariant& v) {
    QStringList grupo = {QStringLiteral("PROD.DESCRICAO_CERTIFICADO"),
                         QStringLiteral("PROD.DESCRICAO_FATURAMENTO"),
                         QStringLiteral("PROD.ESPECIE_VOLUME")};
    if (v.sequencialProduto) grupo << QStringLiteral("PROD.SEQUENCIAL_PRODUTO");
    grupo << QStringLiteral("PROD.CODIGO_PRODUTO")
          << QStringLiteral("EMPRESA.CIDADE||' - '||EMPRESA.UF") << QStringLiteral("EMPRESA.CIDADE")
          << QStringLiteral("EMPRESA.ENDERECO||' '||EMPRESA.NUMERO")
          << QStringLiteral("EMPRESA.RAZAO_SOCIAL")
          << QStringLiteral("EMPRESA.ESTABELECIMENTO_ORIGEM");
    if (v.agrupaRemetenteEEmbarcador) {
        grupo << QStringLiteral("EMPRESA.RAZAO_SOCIAL") << QStringLiteral("EMPRESA.RAZAO_SOCIAL");
    }
    grupo << QStringLiteral("ROMANEIO.NUMERO_LACRE") << QStringLiteral("ROMANEIO.DATA_SAIDA")
          << QStringLiteral("ROMANEIO.CODIGO_VEICULO") << QStringLiteral("ROMANEIO.PLACA_VEICULO")
          << QStringLiteral("NOTA.DATA_EMISSAO");
    if (v.notas == NotasDaLinha::PorNota) grupo << QStringLiteral("NOTA.NOTA_SAIDA");
    grupo << QStringLiteral("PED.SEQUENCIAL_PEDIDO");
    if (v.observacaoCertificado) grupo << QStringLiteral("PED.OBSERVACAO_CERTIFICADO");
    // The composition columns are grouped because the description, quantity and weight expressions
    // use them outside an aggregate. This also keeps each differing composition line of a product
    // as its own row.
    grupo << SifDaVariante(v) << QStringLiteral("C.QUANTIDADE") << QStringLiteral("C.PERCENTUAL")
          << QStringLiteral("C.DESCRICAO");
    return grupo;
}

// `itens` joined with ",", one per line, each line indented by `recuo` and the first
// starting after `inicio`.
QStringList Lista(const QString& inicio, const QString& recuo, const QStringList& itens) {
    QStringList linhas;
    for (qsizetype i = 0; i < itens.size(); ++i) {
        // The last item gets no comma because the next clause, or the closing parenthesis, follows
        // it directly.
        const QString separador = i + 1 < itens.size() ? QStringLiteral(",") : QString();
        linhas << (i == 0 ? inicio : recuo) + itens[i] + separador;
    }
    return linhas;
}

}  // namespace

QStringList ConsultaItensNotas(const InvoiceItemsVariant& v) {
    QStringList sql;
    sql << Lista(QStringLiteral("SELECT TMP.*, "), QStringLiteral("       "), ColunasExternas(v));
    sql << Lista(QStringLiteral("  FROM (SELECT "), QStringLiteral("               "),
                 ColunasInternas(v));
    // The (+) keeps products without a composition; their C columns are null, which the NVL and
    // DECODE expressions turn into the plain sums and the product's own description. When
    // CLAUSULA_IN holds no rows under key 0, the statement returns none.
    sql << QStringLiteral("          FROM ORVEK_MAT.NOTA_SAIDA NOTA,")
        << QStringLiteral("               ORVEK_FIN.CLIENTE,")
        << QStringLiteral("               ORVEK_FIS.EMPRESA,")
        << QStringLiteral("               ORVEK_VEN.ROMANEIO,")
        << QStringLiteral("               ORVEK_VEN.ITEM_SAIDA_PRODUTO ITEM,")
        << QStringLiteral("               ORVEK_VEN.PRODUTO PROD,")
        << QStringLiteral("               ORVEK_VEN.PEDIDO PED,")
        << QStringLiteral("               ORVEK_VEN.COMPOSICAO_CERTIFICADO C")
        << QStringLiteral("         WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE")
        << QStringLiteral("           AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA")
        << QStringLiteral("           AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO")
        << QStringLiteral("           AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA")
        << QStringLiteral("           AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO")
        << QStringLiteral("           AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO")
        << QStringLiteral("           AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO")
        << QStringLiteral("           AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)")
        << QStringLiteral(
               "           AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM "
               "ORVEK.CLAUSULA_IN WHERE CHAVE=0)")
        << QStringLiteral("           AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')");
    sql << Lista(QStringLiteral("         GROUP BY "), QStringLiteral("                  "),
                 Agrupamento(v));
    // Closes the inline view on the last grouping line. This relies on Agrupamento never being
    // empty.
    sql.last() += QStringLiteral(") TMP");
    // The order applies to the outer select, so ordem must name its columns or aliases, such as
    // NOTAS, and not inner tables.
    sql << QStringLiteral(" ORDER BY ") + QString::fromLatin1(v.ordem);
    return sql;
}

}  // namespace documents
