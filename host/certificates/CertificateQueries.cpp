#include "host/certificates/CertificateQueries.h"

namespace host::certificates {

namespace {

const QString kOrdersOfKeyZero =
    QStringLiteral("(SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 0)");

// The vehicle's plate and its trailers' plates, joined by "/".
const QString kPlacas = QStringLiteral(
    "ROMANEIO.PLACA_VEICULO || DECODE(ROMANEIO.PLACA_CARRETA, NULL, NULL, '/' || "
    "ROMANEIO.PLACA_CARRETA) || DECODE(ROMANEIO.PLACA_CARRETA2, NULL, NULL, '/' || "
    "ROMANEIO.PLACA_CARRETA2)");

// The report fields of the order's company as sender, shipper and place of embarkation.
QStringList shipperColumns() {
    return {
        QStringLiteral("       EMPRESA.CIDADE || ' - ' || EMPRESA.UF PONTO_EMBARQUE,"),
        QStringLiteral("       EMPRESA.CIDADE CIDADE,"),
        QStringLiteral("       EMPRESA.RAZAO_SOCIAL REMETENTE,"),
        QStringLiteral("       EMPRESA.RAZAO_SOCIAL EMBARCADOR,"),
        QStringLiteral("       MAX(NOTA.MARCA) MARCA,"),
        QStringLiteral("       EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM,"),
    };
}

// The report fields of the load list, the invoice and the row's keys.
QStringList shipmentColumns() {
    return {
        QStringLiteral("       EMPRESA.SIF SIF_EMPRESA,"),
        QStringLiteral("       EMPRESA.NOME_FANTASIA NOME_FANTASIA,"),
        QStringLiteral(
            "       EQ.DESCRICAO || ' PLACA: ' || ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,"),
        QStringLiteral("       ROMANEIO.PLACA_VEICULO PLACA_VEICULO,"),
        QStringLiteral("       %1 PLACAS,").arg(kPlacas),
        QStringLiteral("       TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE,"),
        QStringLiteral("       ROMANEIO.NUMERO_LACRE NUMERO_LACRE,"),
        QStringLiteral("       MAX(NOTA.DATA_EMISSAO) DATA_EMISSAO,"),
        QStringLiteral("       PED.OBSERVACAO_CERTIFICADO OBSERVACAO_CERTIFICADO,"),
        QStringLiteral("       PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO,"),
        QStringLiteral("       PROD.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       PED.CODIGO_EMPRESA CODIGO_EMPRESA,"),
    };
}

QStringList itemRowsSql(const QString& programComment) {
    return QStringList{
               QStringLiteral("SELECT %1 DECODE(C.DESCRICAO, NULL, NVL(PROD.DESCRICAO_CERTIFICADO, "
                              "PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO,")
                   .arg(programComment),
               QStringLiteral("       PROD.ESPECIE_VOLUME NATUREZA_VOLUME,"),
               QStringLiteral("       DECODE(NVL(C.QUANTIDADE, 0), 0, SUM(ITEM.QUANTIDADE), "
                              "SUM(ITEM.QUANTIDADE) * C.QUANTIDADE) QUANTIDADE,"),
               QStringLiteral("       DECODE(NVL(C.PERCENTUAL, 0), 0, SUM(ITEM.PESO), "
                              "SUM(ITEM.PESO) * C.PERCENTUAL / 100) PESO,"),
               QStringLiteral("       NF.NOTAS,"),
               QStringLiteral("       DEST.CONSIGNATARIO CONSIGNATARIO,"),
               QStringLiteral("       DEST.DESTINO DESTINO,"),
           } +
           shipperColumns() +
           QStringList{
               QStringLiteral("       NVL(PROD.SIF, EMPRESA.SIF) SIF,"),
           } +
           shipmentColumns() +
           QStringList{
               // The production and validity dates of the batches delivered on the order's items of
               // the product; nothing for an item without batches.
               QStringLiteral("       (SELECT DECODE(COUNT(*), 0, NULL, 'FAB.: ' || "
                              "TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') || ' VAL.: ' || "
                              "TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY'))"),
               QStringLiteral(
                   "          FROM ORVEK_VEN.ITEM_PEDIDO IP, ORVEK_VEN.ITEM_PEDIDO_LOTE IPL, "
                   "ORVEK_PCP.LOTE_ENTRADA LE"),
               QStringLiteral("         WHERE IP.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO"),
               QStringLiteral("           AND IP.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"),
               QStringLiteral(
                   "           AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"),
               QStringLiteral("           AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE) "
                              "PRODUCAO_VALIDADE_PRODUTO,"),
               QStringLiteral("       SUM(ITEM.NUMERO_VOLUMES) NUMERO_VOLUMES,"),
               QStringLiteral("       PROD.EMBALAGEM EMBALAGEM,"),
               QStringLiteral("       NVL(PROD.COMESTIVEL, 0) COMESTIVEL"),
               QStringLiteral("  FROM ORVEK_MAT.NOTA_SAIDA NOTA,"),
               QStringLiteral("       ORVEK_VEN.ITEM_SAIDA_PRODUTO ITEM,"),
               QStringLiteral("       ORVEK_VEN.PRODUTO PROD,"),
               QStringLiteral("       ORVEK_VEN.COMPOSICAO_CERTIFICADO C,"),
               QStringLiteral("       ORVEK_VEN.PEDIDO PED,"),
               QStringLiteral("       ORVEK_FIS.EMPRESA EMPRESA,"),
               QStringLiteral("       ORVEK_VEN.ROMANEIO ROMANEIO,"),
               QStringLiteral("       ORVEK_FRO.EQUIPAMENTO EQ,"),
               // One invoice number, or the first and the last of the print joined by " a ".
               QStringLiteral("       (SELECT DECODE(MIN(N.NOTA_SAIDA), MAX(N.NOTA_SAIDA), "
                              "TO_CHAR(MIN(N.NOTA_SAIDA)), MIN(N.NOTA_SAIDA) || ' a ' || "
                              "MAX(N.NOTA_SAIDA)) NOTAS"),
               QStringLiteral("          FROM ORVEK_MAT.NOTA_SAIDA N"),
               QStringLiteral("         WHERE N.SEQUENCIAL_PEDIDO IN %1").arg(kOrdersOfKeyZero),
               QStringLiteral("           AND N.SITUACAO IN ('G', 'I')) NF,"),
               // The client's name and city, or "DIVERSOS" when the orders' clients (cities)
               // differ.
               QStringLiteral("       (SELECT DECODE(MIN(CL.RAZAO_SOCIAL), MAX(CL.RAZAO_SOCIAL), "
                              "MIN(CL.RAZAO_SOCIAL), 'DIVERSOS') CONSIGNATARIO,"),
               QStringLiteral(
                   "               DECODE(MIN(CL.CIDADE || ' - ' || CL.UF), MAX(CL.CIDADE || "
                   "' - ' || CL.UF), MIN(CL.CIDADE || ' - ' || CL.UF), 'DIVERSOS') DESTINO"),
               QStringLiteral("          FROM ORVEK_VEN.PEDIDO PE, ORVEK_FIN.CLIENTE CL"),
               QStringLiteral("         WHERE PE.SEQUENCIAL_PEDIDO IN %1").arg(kOrdersOfKeyZero),
               QStringLiteral("           AND CL.CODIGO_CLIENTE = PE.CODIGO_CLIENTE) DEST"),
               QStringLiteral(" WHERE NOTA.SEQUENCIAL_PEDIDO IN %1").arg(kOrdersOfKeyZero),
               QStringLiteral("   AND NOTA.SITUACAO IN ('G', 'I')"),
               QStringLiteral("   AND ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA"),
               QStringLiteral("   AND PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO"),
               QStringLiteral("   AND C.SEQUENCIAL_PRODUTO(+) = ITEM.SEQUENCIAL_PRODUTO"),
               QStringLiteral("   AND PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO"),
               QStringLiteral("   AND EMPRESA.CODIGO_EMPRESA = PED.CODIGO_EMPRESA"),
               QStringLiteral("   AND ROMANEIO.SEQUENCIAL_ROMANEIO(+) = PED.SEQUENCIAL_ROMANEIO"),
               QStringLiteral("   AND EQ.CODIGO_EQUIPAMENTO(+) = ROMANEIO.CODIGO_VEICULO"),
               QStringLiteral(" GROUP BY C.DESCRICAO, PROD.DESCRICAO_CERTIFICADO, "
                              "PROD.DESCRICAO_FATURAMENTO,"),
               QStringLiteral(
                   "          PROD.ESPECIE_VOLUME, C.QUANTIDADE, C.PERCENTUAL, NF.NOTAS,"),
               QStringLiteral(
                   "          DEST.CONSIGNATARIO, DEST.DESTINO, EMPRESA.CIDADE, EMPRESA.UF,"),
               QStringLiteral(
                   "          EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM, PROD.SIF, "
                   "EMPRESA.SIF,"),
               QStringLiteral(
                   "          EMPRESA.NOME_FANTASIA, EQ.DESCRICAO, ROMANEIO.PLACA_VEICULO, "
                   "ROMANEIO.PLACA_CARRETA,"),
               QStringLiteral("          ROMANEIO.PLACA_CARRETA2, ROMANEIO.DATA_SAIDA, "
                              "ROMANEIO.NUMERO_LACRE, PED.OBSERVACAO_CERTIFICADO,"),
               QStringLiteral("          PED.SEQUENCIAL_PEDIDO, PED.CODIGO_EMPRESA, "
                              "PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO,"),
               QStringLiteral(
                   "          PROD.EMBALAGEM, PROD.COMESTIVEL, C.ID_COMPOSICAO_CERTIFICADO"),
               QStringLiteral(" ORDER BY PED.SEQUENCIAL_PEDIDO, PROD.CODIGO_PRODUTO, "
                              "C.ID_COMPOSICAO_CERTIFICADO"),
           };
}

}  // namespace

QStringList relatorioSql() {
    return itemRowsSql(QStringLiteral("/*Q_Relatorio*/"));
}

QStringList relatorioFrigSql() {
    return QStringList{
               QStringLiteral("SELECT /*Q_RelatorioFrig*/ NVL(PROD.DESCRICAO_CERTIFICADO, "
                              "PROD.DESCRICAO_FATURAMENTO) DESCRICAO,"),
               QStringLiteral("       PROD.ESPECIE_VOLUME NATUREZA_VOLUME,"),
               QStringLiteral("       SUM(ITEM.QUANTIDADE) QUANTIDADE,"),
               QStringLiteral("       SUM(ITEM.PESO) PESO,"),
               // The order's invoice, or its first and last joined by " a ".
               QStringLiteral("       (SELECT DECODE(MIN(N.NOTA_SAIDA), MAX(N.NOTA_SAIDA), "
                              "TO_CHAR(MIN(N.NOTA_SAIDA)), MIN(N.NOTA_SAIDA) || ' a ' || "
                              "MAX(N.NOTA_SAIDA))"),
               QStringLiteral("          FROM ORVEK_MAT.NOTA_SAIDA N"),
               QStringLiteral("         WHERE N.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO"),
               QStringLiteral("           AND N.SITUACAO IN ('G', 'I')) NOTAS,"),
               QStringLiteral("       CL.RAZAO_SOCIAL CONSIGNATARIO,"),
               QStringLiteral("       CL.CIDADE || ' - ' || CL.UF DESTINO,"),
           } +
           shipperColumns() +
           QStringList{
               QStringLiteral("       EMPRESA.SIF SIF,"),
           } +
           shipmentColumns() +
           QStringList{
               QStringLiteral("       NULL PRODUCAO_VALIDADE_PRODUTO,"),
               QStringLiteral("       SUM(ITEM.NUMERO_VOLUMES) NUMERO_VOLUMES,"),
               QStringLiteral("       PROD.EMBALAGEM EMBALAGEM,"),
               QStringLiteral("       NVL(PROD.COMESTIVEL, 0) COMESTIVEL"),
               QStringLiteral("  FROM ORVEK_MAT.NOTA_SAIDA NOTA,"),
               QStringLiteral("       ORVEK_VEN.ITEM_SAIDA_PRODUTO ITEM,"),
               QStringLiteral("       ORVEK_VEN.PRODUTO PROD,"),
               QStringLiteral("       ORVEK_VEN.PEDIDO PED,"),
               QStringLiteral("       ORVEK_FIN.CLIENTE CL,"),
               QStringLiteral("       ORVEK_FIS.EMPRESA EMPRESA,"),
               QStringLiteral("       ORVEK_VEN.ROMANEIO ROMANEIO,"),
               QStringLiteral("       ORVEK_FRO.EQUIPAMENTO EQ"),
               QStringLiteral(" WHERE NOTA.SEQUENCIAL_PEDIDO IN %1").arg(kOrdersOfKeyZero),
               QStringLiteral("   AND NOTA.SITUACAO IN ('G', 'I')"),
               QStringLiteral("   AND ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA"),
               QStringLiteral("   AND PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO"),
               QStringLiteral("   AND PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO"),
               QStringLiteral("   AND CL.CODIGO_CLIENTE = PED.CODIGO_CLIENTE"),
               QStringLiteral("   AND EMPRESA.CODIGO_EMPRESA = PED.CODIGO_EMPRESA"),
               QStringLiteral("   AND ROMANEIO.SEQUENCIAL_ROMANEIO(+) = PED.SEQUENCIAL_ROMANEIO"),
               QStringLiteral("   AND EQ.CODIGO_EQUIPAMENTO(+) = ROMANEIO.CODIGO_VEICULO"),
               QStringLiteral(" GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, "
                              "PROD.ESPECIE_VOLUME,"),
               QStringLiteral(
                   "          CL.RAZAO_SOCIAL, CL.CIDADE, CL.UF, EMPRESA.CIDADE, EMPRESA.UF,"),
               QStringLiteral("          EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM, "
                              "EMPRESA.SIF, EMPRESA.NOME_FANTASIA,"),
               QStringLiteral(
                   "          EQ.DESCRICAO, ROMANEIO.PLACA_VEICULO, ROMANEIO.PLACA_CARRETA, "
                   "ROMANEIO.PLACA_CARRETA2,"),
               QStringLiteral("          ROMANEIO.DATA_SAIDA, ROMANEIO.NUMERO_LACRE, "
                              "PED.OBSERVACAO_CERTIFICADO,"),
               QStringLiteral("          PED.SEQUENCIAL_PEDIDO, PED.CODIGO_EMPRESA, "
                              "PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO,"),
               QStringLiteral("          PROD.EMBALAGEM, PROD.COMESTIVEL"),
               QStringLiteral(" ORDER BY PED.SEQUENCIAL_PEDIDO, PROD.CODIGO_PRODUTO"),
           };
}

QStringList relatorioFennickSql() {
    return itemRowsSql(QStringLiteral("/*Q_RelatorioFennick*/"));
}

QStringList sifSql() {
    return {
        QStringLiteral("SELECT DISTINCT SIF FROM ("),
        QStringLiteral("  SELECT NVL(LP.SIF, E.SIF) SIF"),
        QStringLiteral("    FROM ORVEK_VEN.ITEM_PEDIDO IP, ORVEK_VEN.ITEM_PEDIDO_LOTE IPL,"),
        QStringLiteral("         ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_PCP.LINHA_PRODUCAO LP, "
                       "ORVEK_FIS.EMPRESA E"),
        QStringLiteral("   WHERE IP.SEQUENCIAL_PEDIDO IN %1").arg(kOrdersOfKeyZero),
        QStringLiteral("     AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"),
        QStringLiteral("     AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE"),
        QStringLiteral("     AND E.CODIGO_EMPRESA = LE.CODIGO_EMPRESA"),
        QStringLiteral("     AND LP.CODIGO_EMPRESA(+) = LE.CODIGO_EMPRESA"),
        QStringLiteral("     AND LP.CODIGO_LINHA_PRODUCAO(+) = LE.CODIGO_LINHA_PRODUCAO"),
        QStringLiteral("  UNION"),
        QStringLiteral("  SELECT E.SIF"),
        QStringLiteral("    FROM ORVEK_VEN.PEDIDO P, ORVEK_FIS.EMPRESA E"),
        QStringLiteral("   WHERE P.SEQUENCIAL_PEDIDO IN %1").arg(kOrdersOfKeyZero),
        QStringLiteral("     AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral("     AND NOT EXISTS (SELECT 1"),
        QStringLiteral("                       FROM ORVEK_VEN.ITEM_PEDIDO IP, "
                       "ORVEK_VEN.ITEM_PEDIDO_LOTE IPL"),
        QStringLiteral("                      WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
        QStringLiteral("                        AND IPL.SEQUENCIAL_ITEM_PEDIDO = "
                       "IP.SEQUENCIAL_ITEM_PEDIDO))"),
        QStringLiteral(" WHERE SIF IS NOT NULL"),
        QStringLiteral(" ORDER BY SIF"),
    };
}

QStringList empresaSql() {
    return {
        QStringLiteral("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME_EMPRESA,"),
        QStringLiteral("       E.CIDADE || ' - ' || E.UF CIDADE,"),
        QStringLiteral("       E.CIDADE || ' - ' || E.UF DESCRICAO_CIDADE"),
        QStringLiteral("  FROM ORVEK_FIS.EMPRESA E, ORVEK.USUARIO_EMPRESA UE"),
        QStringLiteral(" WHERE UE.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QStringLiteral("   AND UPPER(UE.USUARIO) = USER"),
        QStringLiteral(" ORDER BY E.CODIGO_EMPRESA"),
    };
}

QStringList pedidosSql() {
    return {
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, R.NUMERO_ROMANEIO,"),
        QStringLiteral("       C.RAZAO_SOCIAL CLIENTE, C.CIDADE || ' - ' || C.UF DESTINO,"),
        QStringLiteral("       P.DATA_ENTREGA, P.OBSERVACAO_CERTIFICADO"),
        QStringLiteral("  FROM ORVEK_VEN.PEDIDO P, ORVEK_FIN.CLIENTE C, ORVEK_VEN.ROMANEIO R"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND P.DATA_ENTREGA BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        QStringLiteral("   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"),
        QStringLiteral("   AND R.SEQUENCIAL_ROMANEIO(+) = P.SEQUENCIAL_ROMANEIO"),
        QStringLiteral(" ORDER BY R.NUMERO_ROMANEIO, P.NUMERO_PEDIDO"),
    };
}

QStringList verificaImprimeDadosSql() {
    return {
        QStringLiteral("SELECT IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA"),
        QStringLiteral("  FROM ORVEK_VEN.PARAMETROS"),
        QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

}  // namespace host::certificates
