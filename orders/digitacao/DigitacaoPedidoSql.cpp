#include "orders/digitacao/DigitacaoPedidoSql.h"

namespace orders::digitacao {

namespace {

QStringList lines(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

// An item's value. The branch of the orders without a team rounds each item to cents and
// weighs unit items by their average stock weight; the team branch neither rounds nor takes
// the stock weight.
QString valorItem(bool semEquipe) {
    // In both cases this is the weight of one unit, used to turn a count of units into kilograms
    // when no weighed quantity is there to use.
    const QString pesoUnidade = semEquipe
                                    ? QStringLiteral("NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)")
                                    : QStringLiteral("PR.PESO_LIQUIDO");
    // True for an item ordered in units whose product is measured in KG. Its price is per
    // kilogram, so the count has to become a weight before it is multiplied by VALOR_UNITARIO. The
    // product's weight unit decides, and its general unit of measure only when the weight unit is
    // null.
    const QString porKg = QStringLiteral(
        "I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = "
        "'KG'");
    // The outer CASE picks a quantity and the price multiplies it once, after the last END. Take
    // 10 units of a KG product at 2.5 a unit and a price of 4: before shipping the value is 10 *
    // 2.5 * 4 = 100. Once shipped with a weighed 26.3 it is 105.2, and if the weighed quantity is
    // null or 0 it falls back to 100. The same 10 units of a product not in KG are worth 40. Both
    // arguments go into one arg call, which fills each repeated %1 and %2.
    const QString valor =
        QStringLiteral(
            "CASE WHEN I.EXPEDIDO = 1 THEN "
            "CASE WHEN %1 THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE * %2, "
            "I.QUANTIDADE_PESO) "
            "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, "
            "I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO) "
            "ELSE DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO) END "
            "ELSE CASE WHEN %1 THEN I.QUANTIDADE * %2 ELSE I.QUANTIDADE END END * I.VALOR_UNITARIO")
            .arg(porKg, pesoUnidade);
    // Rounding happens for each item, before the SUM in ramo. Two items worth 10.004 each add up
    // to 20.00 with it and to 20.008 without it.
    return semEquipe ? QStringLiteral("ROUND(%1, 2)").arg(valor) : valor;
}

// One branch of the union: the orders without a sales team, or those of the user's teams.
QStringList ramo(bool semEquipe) {
    // Both halves of the union come from this one function because UNION ALL pairs columns by
    // position: the two selects need the same number of columns, in the same order and with
    // compatible types. A column added to the common text reaches both halves at once; one added
    // under a semEquipe test needs a counterpart in the other case.
    QStringList sql;
    // The aliases chosen here are what SqlMainTable, and the conditions placed at its outer
    // markers, refer to, so renaming one breaks them. FECHADO gets its NVL because the situation
    // CASE compares it with both 0 and 1, and a null would match neither. NOME_CLIENTE is worked
    // out for the company in :CODIGO_EMPRESA, the same parameter that limits the rows further
    // down.
    sql << QStringLiteral(
               "SELECT PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_EMPRESA,")
        << QStringLiteral(
               "       PEDIDO.CODIGO_CLIENTE, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO, "
               "PEDIDO.SEQUENCIAL_ROMANEIO,")
        << QStringLiteral(
               "       PEDIDO.DATA_PEDIDO, PEDIDO.DATA_ENTREGA, PEDIDO.SITUACAO, "
               "PEDIDO.DATA_EMISSAO,")
        << QStringLiteral(
               "       PEDIDO.DATA_FATURAMENTO, PEDIDO.DATA_CHEGADA, PEDIDO.DATA_EMBARQUE, "
               "PEDIDO.DATA_CRIACAO,")
        << QStringLiteral(
               "       PEDIDO.USUARIO_CRIACAO, PEDIDO.DATA_ALTERACAO, PEDIDO.USUARIO_ALTERACAO,")
        << QStringLiteral(
               "       PEDIDO.DATA_CANCELAMENTO, PEDIDO.USUARIO_CANCELAMENTO, "
               "PEDIDO.USUARIO_DIGITACAO,")
        << QStringLiteral(
               "       PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO,")
        << QStringLiteral(
               "       PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.SEQUENCIAL_REGIAO_VENDA, "
               "PEDIDO.ID_EQUIPE_VENDA,")
        << QStringLiteral(
               "       PEDIDO.ID_SECAO_COMERCIAL, PEDIDO.SEQUENCIAL_PORTO, "
               "PEDIDO.SEQUENCIAL_LOCAL_ENTREGA,")
        << QStringLiteral(
               "       PEDIDO.CODIGO_CLIENTE_REMESSA, PEDIDO.ID_ESPECIE_COBRANCA, "
               "PEDIDO.DESCONTO_PROMOCIONAL,")
        << QStringLiteral(
               "       PEDIDO.DESCONTO_CONCEDIDO, PEDIDO.DESCONTO_DUPLICATA, "
               "PEDIDO.DESCONTO_ESPECIAL,")
        << QStringLiteral(
               "       PEDIDO.CONDICAO_DESCONTO_VALOR, PEDIDO.CONDICAO_DESCONTO_ACRESCER, "
               "PEDIDO.COMISSAO,")
        << QStringLiteral(
               "       PEDIDO.PEDIDO_CLIENTE, PEDIDO.FORMA_PEDIDO, PEDIDO.MERCADO, PEDIDO.ORIGEM,")
        << QStringLiteral(
               "       PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.TIPO_FRETE, "
               "PEDIDO.CODIGO_MODALIDADE_FRETE,")
        << QStringLiteral(
               "       PEDIDO.COBRAR_FRETE_VENDA, PEDIDO.VALOR_FRETE, NVL(PEDIDO.REENTREGA, 0) "
               "REENTREGA,")
        << QStringLiteral(
               "       PEDIDO.PEDIDO_PLATAFORMA, PEDIDO.DISTRIBUICAO_REDE, NVL(PEDIDO.FECHADO, 0) "
               "FECHADO,")
        << QStringLiteral(
               "       PEDIDO.SITUACAO_SINTEGRA, PEDIDO.NUMERO_RESERVADO_NOTA, "
               "PEDIDO.SERIE_RESERVADO_NOTA,")
        << QStringLiteral(
               "       PEDIDO.NOTA_DEVOLUCAO, PEDIDO.QUANTIDADE_PREVISTA, PEDIDO.SEQUENCIAL_COTA,")
        << QStringLiteral("       PEDIDO.SEQUENCIAL_REDESPACHO, PEDIDO.PREFERENCIA_FATURAMENTO,")
        << QStringLiteral("       PEDIDO.CODIGO_NATUREZA_OPERACAO, PEDIDO.CODIGO_NATUREZA_REMESSA,")
        << QStringLiteral(
               "       PEDIDO.SEQUENCIAL_PEDIDO_ORIGEM, PEDIDO.ID_CONTRATO, PEDIDO.OBS_CONT,")
        << QStringLiteral(
               "       PEDIDO.OBSERVACAO, PEDIDO.OBSERVACAO_NOTA, PEDIDO.OBSERVACAO_CORPO_NOTA,")
        << QStringLiteral(
               "       PEDIDO.OBSERVACAO_CERTIFICADO, PEDIDO.OBSERVACAO_FRETE, "
               "PEDIDO.OBSERVACAO_PEDIDO,")
        << QStringLiteral(
               "       PEDIDO.OBSERVACAO_NOTA_REMESSA, PEDIDO.ID_LINK, PEDIDO.CARTAO_SITUACAO,")
        << QStringLiteral(
               "       EMP.RAZAO_SOCIAL NOME_EMPRESA, ENT_CLI.CODIGO_ENTIDADE "
               "CODIGO_ENTIDADE_CLIENTE,")
        << QStringLiteral("       NVL(CLI.CPF_CNPJ, CLI.CGC) CGC_CLIENTE,")
        << QStringLiteral(
               "       SUBSTR(ORVEK_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(PEDIDO.CODIGO_CLIENTE, "
               ":CODIGO_EMPRESA), 1, 60) NOME_CLIENTE,")
        << QStringLiteral(
               "       CLI.NOME_FANTASIA NOME_FANTASIA_CLIENTE, CLI.RAZAO_SOCIAL "
               "RAZAO_SOCIAL_CLIENTE,")
        << QStringLiteral("       SC.DESCRICAO SITUACAO_CLIENTE, TP.NUMERO_TABELA,")
        << QStringLiteral(
               "       TP.DESCRICAO || DECODE(CFG.CODIGO_PAIS_EMPRESA, 5860, ' - ' || "
               "IM.DESCRICAO, NULL) DESCRICAO_TABELA_PRECO,")
        << QStringLiteral(
               "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,")
        << QStringLiteral(
               "       ENT_REP.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, REP.RAZAO_SOCIAL "
               "NOME_REPRESENTANTE,")
        << QStringLiteral(
               "       REP.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE, REP.CPF_CNPJ "
               "CGC_REPRESENTANTE,")
        << QStringLiteral(
               "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, EC.TIPO TIPO_ESPECIE_COBRANCA,")
        << QStringLiteral("       CAT.DESCRICAO DESCRICAO_CATEGORIA,")
        << QStringLiteral(
               "       CAT.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CAT.DESCRICAO "
               "DESCRICAO_CATEGORIA_GRID,");
    // Empty in the branch without a team; read from the (absent) team row so that the
    // column compares as a number in both branches.
    sql << QStringLiteral("       EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO DESCRICAO_EQUIPE_VENDA,");
    // Item figures come from subqueries tied to the order rather than from a join, which would
    // repeat the order for each item; NVL turns the sums of an order without items into 0. PESO
    // uses the average stock weight in both branches, unlike VALOR_TOTAL. RESTANTE_MIX_PRODUTO
    // first converts weights into units: 50 at a net weight of 2.5 is 20 units, and a net weight
    // of 0 or null divides by 1 instead of failing. The price release function is called only when
    // :SOMENTE_AGUARDANDO_LIBERACAO is 1 and the user may release prices; otherwise the column is
    // 0.
    sql << QStringLiteral("       IM.CIFRA, RV.NOME REGIAO_VENDA,")
        << QStringLiteral(
               "       CLI.ENDERECO || ' - ' || CLI.NUMERO || ' - ' || CLI.BAIRRO "
               "ENDERECO_CLIENTE,")
        << QStringLiteral(
               "       CLI.UF, CLI.CGC_MATRIZ, CAT.TOLERANCIA, CAT.UTILIZA_COTA_ESTOQUE, "
               "CAT.BLOQUEIO_POR_LIMITE,")
        << QStringLiteral("       CAT.NECESSITA_APROVACAO CATG_NECESSITA_APROVACAO,")
        << QStringLiteral(
               "       DECODE(TO_CHAR(CFG.CALCULO_FATURAMENTO), 'METODO_M', "
               "CAT.INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0) INFORMAR_QTDE_AUX_MOV_ESTOQUE,")
        << QStringLiteral("       ROMANEIO.NUMERO_LACRE, NVL(ROMANEIO.EXPEDIDO, 0) ROM_EXPEDIDO,")
        << QStringLiteral(
               "       SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL, PORTO.DESCRICAO DESCRICAO_PORTO,")
        << QStringLiteral(
               "       DECODE((SELECT COUNT(*) FROM ORVEK_VEN.BOLETIM_PEDIDO_REFATURADO BPR")
        << QStringLiteral(
               "                WHERE BPR.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0, 0, 1) "
               "PEDIDO_REFATURADO,")
        << QStringLiteral(
               "       CLI_REM.RAZAO_SOCIAL NOME_CLIENTE_REMESSA, NE.NOTA_ENTRADA "
               "NUMERO_NOTA_DEVOLUCAO,")
        << QStringLiteral(
               "       DECODE(NE.NOTA_ENTRADA, NULL, NULL, 'Nota: ' || NE.NOTA_ENTRADA || ' Série: "
               "' || NE.SERIE) DESCRICAO_NOTA_DEVOLUCAO,")
        << QStringLiteral(
               "       UF.CODIGO_REGIAO_UF, TP.TIPO_QTDE_NEGOCIADA, TP.VARIACAO_UNIDADE_VENDIDA,")
        << QStringLiteral("       FUNC.PERMITE_LIBERAR_PRECO_VENDA, CLI.SEQUENCIAL_SETOR_VENDA,")
        << QStringLiteral(
               "       NVL(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO, "
               "CAT.BLOQUEIA_FORMA_EXPEDICAO,")
        << QStringLiteral(
               "       PAR.MODELO_IMPRESSAO_PEDIDO, EC.VALIDA_MINIMO_PARCELAS, "
               "EC.VALOR_MINIMO_PARCELA,")
        << QStringLiteral("       NS.NOTA_SAIDA NR_NF, NS.ESPECIE, NS.SERIE,")
        << QStringLiteral(
               "       CASE WHEN NS.SITUACAO_NFE IS NULL THEN NULL WHEN NS.SITUACAO_NFE = 'G' THEN "
               "'Gerada'")
        << QStringLiteral(
               "            WHEN NS.SITUACAO_NFE = 'I' THEN 'Autorizada' WHEN NS.SITUACAO_NFE = "
               "'C' THEN 'Cancelada'")
        << QStringLiteral(
               "            WHEN NS.SITUACAO_NFE = 'R' THEN 'Denegada' ELSE 'Divergente' END "
               "SITUACAO_NF,")
        << QStringLiteral(
               "       NVL(NS.CODIGO_MODELO_DOCUMENTO, CAT.CODIGO_MODELO_DOCUMENTO) MODELO_NF,")
        << QStringLiteral("       DECODE(CLI.TIPO_PESSOA, 'F', 'Física', 'Jurídica') TIPO_PESSOA,")
        << QStringLiteral(
               "       CLI.CEP CLIENTE_CEP, CLI.CIDADE CLIENTE_CIDADE, CLI.UF CLIENTE_UF,")
        << QStringLiteral(
               "       DECODE(PEDIDO.CARTAO_SITUACAO, 'P', 'Aguardando Aprovação Financeira', 'A', "
               "'Financeiro Aprovado',")
        << QStringLiteral(
               "              'R', 'Financeiro Reprovado', 'C', 'Aprovação Cancelado', NULL) "
               "DESCRICAO_CARTAO_SITUACAO,")
        << QStringLiteral(
               "       TO_CHAR(NVL(PEDIDO.DATA_CRIACAO, PEDIDO.DATA_EMISSAO), 'DD/MM/YYYY "
               "HH24:mi:ss') CRIACAO,")
        << QStringLiteral("       0 PERCENTUAL_FATURAMENTO, 0 PERCENTUAL_RECEBIMENTO,")
        << QStringLiteral(
               "       NVL((SELECT SUM(%1) FROM ORVEK_VEN.ITEM_PEDIDO I, ORVEK_VEN.PRODUTO PR")
               .arg(valorItem(semEquipe))
        << QStringLiteral("             WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO")
        << QStringLiteral(
               "               AND I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) "
               "VALOR_TOTAL,")
        << QStringLiteral(
               "       NVL((SELECT SUM(CASE WHEN I.EXPEDIDO = 1 AND NVL(I.QUANTIDADE_PESO, 0) > 0 "
               "THEN I.QUANTIDADE_PESO")
        << QStringLiteral(
               "                            WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * "
               "NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)")
        << QStringLiteral("                            ELSE I.QUANTIDADE END)")
        << QStringLiteral("              FROM ORVEK_VEN.ITEM_PEDIDO I, ORVEK_VEN.PRODUTO PR")
        << QStringLiteral("             WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO")
        << QStringLiteral(
               "               AND I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) PESO,")
        << QStringLiteral(
               "       (SELECT COUNT(*) FROM ORVEK_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
               "PEDIDO.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,")
        << QStringLiteral(
               "       (SELECT COUNT(*) FROM ORVEK_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
               "PEDIDO.SEQUENCIAL_PEDIDO")
        << QStringLiteral("           AND I.EXPEDIDO = 1) COUNT_EXPEDIDO,")
        << QStringLiteral("       NVL((SELECT SUM(I.QUANTIDADE_PESO) FROM ORVEK_VEN.ITEM_PEDIDO I")
        << QStringLiteral(
               "             WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) "
               "QUANTIDADE_PESO,")
        << QStringLiteral(
               "       NVL((SELECT SUM(I.QUANTIDADE_EXPEDIDO) FROM ORVEK_VEN.ITEM_PEDIDO I")
        << QStringLiteral(
               "             WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) "
               "QUANTIDADE_EXPEDIDO,")
        << QStringLiteral(
               "       (SELECT COUNT(*) FROM ORVEK_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
               "PEDIDO.SEQUENCIAL_PEDIDO")
        << QStringLiteral("           AND I.MODO_EMBARQUE = 'B') MODO_EMBARQUE,")
        << QStringLiteral(
               "       (SELECT COUNT(*) FROM ORVEK_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = "
               "PEDIDO.SEQUENCIAL_PEDIDO) NOTA_SAIDA,")
        << QStringLiteral(
               "       NVL((SELECT ECR.VALOR_PEDIDO_MINIMO FROM ORVEK_FIN.ESPECIE_COBRANCA_REPRES "
               "ECR")
        << QStringLiteral(
               "             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE")
        << QStringLiteral(
               "               AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) "
               "PEDIDO_MINIMO,")
        << QStringLiteral("       (SELECT COUNT(*) FROM ORVEK_FIN.ESPECIE_COBRANCA_CLIENTE ECC")
        << QStringLiteral(
               "         WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) ESPCOB_CLIENTE,")
        << QStringLiteral(
               "       CASE WHEN NVL(PEDIDO.PEDIDO_PLATAFORMA, 0) = 1 AND EXISTS (SELECT 1 FROM "
               "ORVEK_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP")
        << QStringLiteral(
               "            WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 "
               "END V_PEDIDO_PLATAFORMA,")
        << QStringLiteral(
               "       NVL(PEDIDO.QUANTIDADE_PREVISTA, 0) - NVL((SELECT "
               "SUM(ORVEK_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(")
        << QStringLiteral("             PEDIDO.SEQUENCIAL_TABELA_PRECO, I.SEQUENCIAL_PRODUTO,")
        << QStringLiteral(
               "             CASE WHEN I.EXPEDIDO = 1 THEN NVL(I.QUANTIDADE_EXPEDIDO, 0)")
        << QStringLiteral("                  WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE")
        << QStringLiteral(
               "                  ELSE I.QUANTIDADE / NVL(NULLIF(PR.PESO_LIQUIDO, 0), 1) END))")
        << QStringLiteral("              FROM ORVEK_VEN.ITEM_PEDIDO I, ORVEK_VEN.PRODUTO PR")
        << QStringLiteral("             WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO")
        << QStringLiteral(
               "               AND I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) "
               "RESTANTE_MIX_PRODUTO,")
        << QStringLiteral(
               "       CASE WHEN NVL(TP.VARIACAO_UNIDADE_VENDIDA, 0) = 1 AND "
               "TP.TIPO_QTDE_NEGOCIADA = 'P' THEN 1 ELSE 0 END PEDIDO_MIX,")
        << QStringLiteral(
               "       CASE WHEN :SOMENTE_AGUARDANDO_LIBERACAO = 1 AND "
               "NVL(FUNC.PERMITE_LIBERAR_PRECO_VENDA, 0) <> 0 THEN")
        << QStringLiteral(
               "            "
               "ORVEK_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(PEDIDO.SEQUENCIAL_PEDIDO,")
        << QStringLiteral(
               "              PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.CODIGO_EMPRESA, "
               "PEDIDO.CODIGO_CLIENTE,")
        << QStringLiteral(
               "              PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO.DATA_EMISSAO, "
               "PEDIDO.SEQUENCIAL_REGIAO_VENDA,")
        << QStringLiteral(
               "              PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.ID_ESPECIE_COBRANCA, "
               "PEDIDO.ID_SECAO_COMERCIAL,")
        << QStringLiteral(
               "              PEDIDO.QUANTIDADE_PREVISTA) ELSE 0 END QTDE_AGUARDANDO_LIBERACAO,")
        << QStringLiteral(
               "       NVL(PEDIDO.DESCONTO_PROMOCIONAL, 0) + NVL(PEDIDO.DESCONTO_CONCEDIDO, 0) +")
        << QStringLiteral(
               "       NVL(PEDIDO.DESCONTO_DUPLICATA, 0) + NVL(PEDIDO.DESCONTO_ESPECIAL, 0) "
               "TOTAL_DESCONTOS")
        << QStringLiteral("  FROM ORVEK_VEN.PEDIDO PEDIDO")
        << QStringLiteral(
               "  JOIN ORVEK_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA")
        << QStringLiteral(
               "  JOIN ORVEK_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = "
               "PEDIDO.CODIGO_REPRESENTANTE")
        << QStringLiteral(
               "  JOIN ORVEK_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE")
        << QStringLiteral(
               "  JOIN ORVEK_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = "
               "PEDIDO.SEQUENCIAL_TABELA_PRECO")
        << QStringLiteral(
               "  JOIN ORVEK_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = "
               "PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO")
        << QStringLiteral(
               "  JOIN ORVEK_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = "
               "PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO")
        << QStringLiteral(
               "  JOIN ORVEK_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = "
               "CLI.SEQUENCIAL_SITUACAO_CLIENTE")
        << QStringLiteral(
               "  JOIN ORVEK_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
               "PEDIDO.ID_ESPECIE_COBRANCA")
        << QStringLiteral(
               "  JOIN ORVEK_VEN.ENTIDADE ENT_REP ON ENT_REP.ID_ENTIDADE = REP.ID_ENTIDADE")
        << QStringLiteral(
               "  JOIN ORVEK_VEN.ENTIDADE ENT_CLI ON ENT_CLI.ID_ENTIDADE = CLI.ID_ENTIDADE")
        << QStringLiteral(
               "  JOIN ORVEK_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = "
               "PEDIDO.SEQUENCIAL_REGIAO_VENDA")
        << QStringLiteral("  JOIN ORVEK_RH.FUNCIONARIO FUNC ON FUNC.USERNAME = USER")
        << QStringLiteral("  JOIN ORVEK.CONFIG_ORVEK CFG ON CFG.ID_CONFIG = 1");
    // The joins above are inner ones, so an order missing one of those rows, or a database user
    // without a FUNCIONARIO row, yields nothing in either branch. From here the branches part over
    // the sales team.
    if (semEquipe) {
        // Orders of this branch have a null ID_EQUIPE_VENDA, so the join finds no team. It has to
        // be a LEFT JOIN: an inner one would drop every order here, and without any join the EV
        // columns of the select would not resolve.
        sql << QStringLiteral(
            "  LEFT JOIN ORVEK_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA");
    } else {
        // The inner join to EQUIPE_VENDA_USUARIO is what limits this branch to the teams of the
        // connected user. It relies on one row per team and user, since a second row would list
        // the order twice and count it twice in the totals. The EVU alias is used again in the
        // WHERE below.
        sql << QStringLiteral(
                   "  JOIN ORVEK_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = "
                   "PEDIDO.ID_EQUIPE_VENDA")
            << QStringLiteral(
                   "  JOIN ORVEK_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = "
                   "PEDIDO.ID_EQUIPE_VENDA")
            << QStringLiteral("                                        AND EVU.USERNAME = USER");
    }
    // These rows are optional for an order, so LEFT JOIN keeps the order and leaves their columns
    // null. An order can have several outgoing notes; joining just the one with the highest
    // SEQUENCIAL_NOTA_SAIDA keeps it to a single line, and NR_NF and SITUACAO_NF describe that
    // note. In the WHERE, orders linked to a container are left out unless :CONSULTA is 1.
    sql << QStringLiteral(
               "  LEFT JOIN ORVEK_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = "
               "PEDIDO.SEQUENCIAL_ROMANEIO")
        << QStringLiteral(
               "  LEFT JOIN ORVEK_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = "
               "PEDIDO.ID_SECAO_COMERCIAL")
        << QStringLiteral(
               "  LEFT JOIN ORVEK_VEN.PORTO PORTO ON PORTO.SEQUENCIAL_PORTO = "
               "PEDIDO.SEQUENCIAL_PORTO")
        << QStringLiteral(
               "  LEFT JOIN ORVEK_FIN.CLIENTE CLI_REM ON CLI_REM.CODIGO_CLIENTE = "
               "PEDIDO.CODIGO_CLIENTE_REMESSA")
        << QStringLiteral(
               "  LEFT JOIN ORVEK_FIN.INDICE_MOEDA IM ON IM.SEQUENCIAL_INDICE_MOEDA = "
               "TP.SEQUENCIAL_INDICE_MOEDA")
        << QStringLiteral(
               "  LEFT JOIN ORVEK_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = "
               "PEDIDO.NOTA_DEVOLUCAO")
        << QStringLiteral(
               "  LEFT JOIN ORVEK_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA")
        << QStringLiteral("  LEFT JOIN ORVEK_FIN.ESTADO UF ON UF.UF = CLI.UF")
        << QStringLiteral(
               "  LEFT JOIN ORVEK_VEN.SETOR_VENDA SV ON SV.SEQUENCIAL_SETOR_VENDA = "
               "CLI.SEQUENCIAL_SETOR_VENDA")
        << QStringLiteral("  LEFT JOIN ORVEK_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA =")
        << QStringLiteral(
               "       (SELECT MAX(N2.SEQUENCIAL_NOTA_SAIDA) FROM ORVEK_MAT.NOTA_SAIDA N2")
        << QStringLiteral("         WHERE N2.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)")
        << QStringLiteral(" WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0")
        << QStringLiteral("   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA")
        << QStringLiteral(
               "   AND (:CONSULTA = 1 OR NOT EXISTS (SELECT 1 FROM ORVEK_VEN.CONTAINER CT")
        << QStringLiteral(
               "                                      WHERE CT.SEQUENCIAL_PEDIDO = "
               "PEDIDO.SEQUENCIAL_PEDIDO))");
    // Who may see an order is settled here in the statement, by the connected database user. The
    // two sides exclude each other: one takes orders without a team, the other can match only
    // orders with one.
    if (semEquipe) {
        // Two rules must both hold. VISUALIZAR_PEDIDOS = 1 opens all regions, while 0 limits the
        // user to the regions listed in REGIAO_USUARIO. VISUALIZA_PEDIDOS_USUARIO = 1 then leaves
        // the orders the user typed or those whose representative is the same entity as the
        // employee. With 0 and 1, an order typed by the user in a region that is not listed stays
        // hidden. A null in either flag satisfies no alternative, so such a user gets no rows from
        // this branch.
        sql << QStringLiteral("   AND PEDIDO.ID_EQUIPE_VENDA IS NULL")
            << QStringLiteral(
                   "   AND (FUNC.VISUALIZAR_PEDIDOS = 1 OR (FUNC.VISUALIZAR_PEDIDOS = 0 AND "
                   "PEDIDO.SEQUENCIAL_REGIAO_VENDA IN")
            << QStringLiteral(
                   "        (SELECT RU.SEQUENCIAL_REGIAO_VENDA FROM ORVEK_FIN.REGIAO_USUARIO RU "
                   "WHERE RU.USUARIO = USER)))")
            << QStringLiteral(
                   "   AND (FUNC.VISUALIZA_PEDIDOS_USUARIO = 0 OR (FUNC.VISUALIZA_PEDIDOS_USUARIO "
                   "= 1 AND")
            << QStringLiteral(
                   "        (PEDIDO.USUARIO_DIGITACAO = USER OR FUNC.ID_ENTIDADE = "
                   "REP.ID_ENTIDADE)))");
    } else {
        // For team orders the region and own-order flags of FUNCIONARIO play no part. A member
        // whose VISUALIZA_PEDIDO_EQUIPE is 1 sees the whole team's orders; another member sees the
        // ones they typed.
        sql << QStringLiteral(
            "   AND (EVU.VISUALIZA_PEDIDO_EQUIPE = 1 OR PEDIDO.USUARIO_DIGITACAO = USER)");
    }
    // The markers close the WHERE clause, so a condition put in their place has to start with AND.
    // As each branch carries its own copy, a filter must be written into both, or the other half
    // of the union stays unfiltered. A marker left as it is does no harm, being a plain SQL
    // comment. Here the PEDIDO and ROMANEIO aliases can be used.
    sql << QStringLiteral("/*FILTRO_DATA*/") << QStringLiteral("/*FILTRO_PEDIDO*/")
        << QStringLiteral("/*FILTRO_ROMANEIO*/");
    return sql;
}

}  // namespace

// The statement is built in three layers because SQL can't use a select alias within the select
// that defines it. The union supplies the order columns and item sums, PED derives the situations
// from them, and LISTA filters on those situations and adds the totals. The OVER () sums are taken
// after the outer WHERE, so VALOR_TOTAL_GERAL, TOTAL_PESO and TOTAL_PEDIDO cover the rows that
// pass the filters and repeat on every row.
QStringList SqlMainTable() {
    // :DATA, :DATA_FINAL, :REGIAO_VENDA and :CODIGO_EQUIPE_VENDA are returned as columns, so the
    // statement holds these parameters even when no filter was put in. DESCR_VALOR_MIN_PARCELA
    // swaps the separators by way of "#": 1234.5 is formatted as 1,234.50, becomes 1#234.50, then
    // 1#234,50 and finally 1.234,50. Replacing directly, without the "#", would mix up the two
    // signs.
    QStringList sql;
    // The first matching WHEN of SITUACAO_PED wins, so the order of the tests is part of the rule.
    // 'Incompleto' has to come before 'Expedido': an approved order without items has 0 items and
    // 0 shipped, which would pass as fully shipped. Of the approved orders that get past it, one
    // with 5 of 5 items shipped is 'Expedido', one with 2 of 5 and some shipped quantity or weight
    // is 'Em Expedição', and one with neither is 'Aprovado'. FiltroSituacoes compares with these
    // same words.
    sql << QStringLiteral("SELECT /*PRG# 0263*/ LISTA.*, 0 SELECIONA,")
        << QStringLiteral(
               "       SUM(LISTA.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL, SUM(LISTA.PESO) OVER () "
               "TOTAL_PESO,")
        << QStringLiteral(
               "       COUNT(*) OVER () TOTAL_PEDIDO, 1 QTD_PEDIDOS, LISTA.VALOR_TOTAL "
               "VALOR_TOTAL_GRID,")
        << QStringLiteral(
               "       :DATA DATA, :DATA_FINAL DATA_FINAL, :REGIAO_VENDA RE, :CODIGO_EQUIPE_VENDA "
               "EV")
        << QStringLiteral("  FROM (SELECT PED.*, PED.CRIACAO DATA_CRIACAO_TRATADA,")
        << QStringLiteral(
               "               CASE WHEN PED.FECHADO = 1 AND PED.SITUACAO = 'E' AND "
               "PED.QUANTIA_ITENS > 0")
        << QStringLiteral(
               "                     AND (PED.PEDIDO_MIX = 0 OR (PED.PEDIDO_MIX = 1 AND "
               "PED.FECHADO = 1))")
        << QStringLiteral(
               "                     AND (PED.VALOR_TOTAL >= PED.PEDIDO_MINIMO OR "
               "PED.CORTE_AUTOMATICO_PEDIDO = 1)")
        << QStringLiteral("                    THEN 'Pendente'")
        << QStringLiteral(
               "                    WHEN PED.SITUACAO NOT IN ('C', 'F', 'R') AND (PED.FECHADO = 0 "
               "OR PED.QUANTIA_ITENS = 0")
        << QStringLiteral(
               "                     OR (PED.ESPCOB_CLIENTE <> 1 AND PED.VALOR_TOTAL < "
               "PED.PEDIDO_MINIMO")
        << QStringLiteral("                         AND PED.CORTE_AUTOMATICO_PEDIDO = 0)")
        << QStringLiteral("                     OR PED.SITUACAO_SINTEGRA = 'N')")
        << QStringLiteral("                    THEN 'Incompleto'")
        << QStringLiteral(
               "                    WHEN PED.SITUACAO = 'A' AND PED.QUANTIA_ITENS = "
               "PED.COUNT_EXPEDIDO THEN 'Expedido'")
        << QStringLiteral(
               "                    WHEN PED.SITUACAO = 'A' AND (PED.QUANTIDADE_EXPEDIDO <> 0 OR "
               "PED.QUANTIDADE_PESO <> 0)")
        << QStringLiteral("                    THEN 'Em Expedição'")
        << QStringLiteral("                    WHEN PED.SITUACAO = 'A' THEN 'Aprovado'")
        << QStringLiteral("                    WHEN PED.SITUACAO = 'C' THEN 'Cancelado'")
        << QStringLiteral("                    WHEN PED.SITUACAO = 'F' THEN 'Faturado'")
        << QStringLiteral(
               "                    WHEN PED.SITUACAO = 'R' THEN 'Reprovado' END SITUACAO_PED,")
        << QStringLiteral(
               "               DECODE(PED.SITUACAO_SINTEGRA, 'N', 'Não foi possível consultar...', "
               "'H', 'HABILITADO',")
        << QStringLiteral(
               "                      'B', 'NÃO HABILITADO - VENDA BLOQUEADA!', 'F', 'HABILITADO "
               "PELO USUÁRIO', NULL)")
        << QStringLiteral("                 DESCRICAO_SITUACAO_SINTEGRA,")
        << QStringLiteral("               CASE WHEN PED.SITUACAO = 'C' THEN 'CA'")
        << QStringLiteral(
               "                    WHEN PED.QUANTIA_ITENS > 0 AND PED.VALOR_TOTAL >= "
               "PED.PEDIDO_MINIMO THEN 'C'")
        << QStringLiteral("                    ELSE 'E' END SITUACAO_PEDIDO,")
        << QStringLiteral("               CASE WHEN PED.SITUACAO = 'C' THEN 'CANCELADO'")
        << QStringLiteral(
               "                    WHEN PED.NOTA_SAIDA > 0 OR PED.V_PEDIDO_PLATAFORMA = 1")
        << QStringLiteral(
               "                      OR (PED.DESCONTO_ESPECIAL = 100 AND PED.SITUACAO = 'F') THEN "
               "'FATURADO'")
        << QStringLiteral("                    WHEN PED.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'")
        << QStringLiteral("                    ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,")
        << QStringLiteral("               CASE WHEN PED.VALIDA_MINIMO_PARCELAS = 1 THEN")
        << QStringLiteral(
               "                    REPLACE(REPLACE(REPLACE(TRIM(TO_CHAR(PED.VALOR_MINIMO_PARCELA, "
               "'999,999,999,990.00')),")
        << QStringLiteral(
               "                    ',', '#'), '.', ','), '#', '.') ELSE 'Não há' END "
               "DESCR_VALOR_MIN_PARCELA")
        << QStringLiteral("          FROM (");
    // The orders without a team come first; the position in the union has no effect on the result,
    // which is sorted afterwards.
    sql << ramo(true);
    // UNION ALL is enough because no order can meet the conditions of both branches, so there are
    // no duplicates to remove.
    sql << QStringLiteral("         UNION ALL");
    sql << ramo(false);
    // QTDE_AGUARDANDO_LIBERACAO is 0 for a user who may not release prices, so asking for waiting
    // orders alone gives that user an empty list. The first condition also makes sure a WHERE
    // exists for the two markers to extend with AND. They stand outside the union because columns
    // such as SITUACAO_PED and CGC_CLIENTE exist only as names of LISTA, not as columns of the
    // tables.
    sql << QStringLiteral("               ) PED")
        << QStringLiteral("         ORDER BY PED.NUMERO_PEDIDO DESC) LISTA")
        << QStringLiteral(
               " WHERE (:SOMENTE_AGUARDANDO_LIBERACAO = 0 OR LISTA.QTDE_AGUARDANDO_LIBERACAO > 0)")
        << QStringLiteral("/*FILTRO*/") << QStringLiteral("/*FILTRO_SITUACAO*/");
    return sql;
}

namespace {

// The columns the insert statement writes, each with its value expression.
struct ColunaGravada {
    // Plain ASCII, as it is read with fromLatin1 and compared exactly with the names in
    // naoAlterado.
    const char* coluna;
    // Goes into the VALUES list of the insert and, unless SqlModifyPedido replaces it, to the
    // right of "=" in the update. The parameter bears the name of its column.
    const char* valor;
};

// A pair added here is written by the insert and by the update alike; to keep it out of the
// update, name it in naoAlterado as well. No column may be listed twice, since the database
// rejects a repeated column in both statements. The NVL defaults work in both too: a null discount
// or freight value is stored as 0, and a null PEDIDO_CLIENTE as 'S/N'.
constexpr ColunaGravada kColunasInsert[] = {
    {"SEQUENCIAL_PEDIDO", ":SEQUENCIAL_PEDIDO"},
    {"NUMERO_PEDIDO", ":NUMERO_PEDIDO"},
    {"CODIGO_EMPRESA", ":CODIGO_EMPRESA"},
    {"DATA_EMISSAO", ":DATA_EMISSAO"},
    {"SEQUENCIAL_CATEGORIA_PEDIDO", ":SEQUENCIAL_CATEGORIA_PEDIDO"},
    {"CODIGO_CLIENTE", ":CODIGO_CLIENTE"},
    {"SEQUENCIAL_TABELA_PRECO", ":SEQUENCIAL_TABELA_PRECO"},
    {"SEQUENCIAL_CONDICAO_PAGAMENTO", ":SEQUENCIAL_CONDICAO_PAGAMENTO"},
    {"CODIGO_REPRESENTANTE", ":CODIGO_REPRESENTANTE"},
    {"DATA_CHEGADA", ":DATA_CHEGADA"},
    {"DESCONTO_PROMOCIONAL", "NVL(:DESCONTO_PROMOCIONAL, 0)"},
    {"DESCONTO_CONCEDIDO", "NVL(:DESCONTO_CONCEDIDO, 0)"},
    {"DESCONTO_DUPLICATA", "NVL(:DESCONTO_DUPLICATA, 0)"},
    {"DESCONTO_ESPECIAL", "NVL(:DESCONTO_ESPECIAL, 0)"},
    {"PEDIDO_CLIENTE", "NVL(:PEDIDO_CLIENTE, 'S/N')"},
    {"USUARIO_DIGITACAO", ":USUARIO_DIGITACAO"},
    {"FORMA_PEDIDO", ":FORMA_PEDIDO"},
    {"ID_ESPECIE_COBRANCA", ":ID_ESPECIE_COBRANCA"},
    {"SITUACAO", ":SITUACAO"},
    {"MERCADO", ":MERCADO"},
    {"ORDEM_CARREGAMENTO", ":ORDEM_CARREGAMENTO"},
    {"SEQUENCIAL_REGIAO_VENDA", ":SEQUENCIAL_REGIAO_VENDA"},
    {"DATA_CANCELAMENTO", ":DATA_CANCELAMENTO"},
    {"DATA_ENTREGA", ":DATA_ENTREGA"},
    {"TIPO_FRETE", ":TIPO_FRETE"},
    {"SEQUENCIAL_LOCAL_ENTREGA", ":SEQUENCIAL_LOCAL_ENTREGA"},
    {"ID_SECAO_COMERCIAL", ":ID_SECAO_COMERCIAL"},
    {"PEDIDO_PLATAFORMA", ":PEDIDO_PLATAFORMA"},
    {"ID_EQUIPE_VENDA", ":ID_EQUIPE_VENDA"},
    {"VALOR_FRETE", "NVL(:VALOR_FRETE, 0)"},
    {"SITUACAO_SINTEGRA", ":SITUACAO_SINTEGRA"},
    {"SEQUENCIAL_PORTO", ":SEQUENCIAL_PORTO"},
    {"CODIGO_CLIENTE_REMESSA", ":CODIGO_CLIENTE_REMESSA"},
    {"ORIGEM", ":ORIGEM"},
    {"CONDICAO_DESCONTO_VALOR", ":CONDICAO_DESCONTO_VALOR"},
    {"CONDICAO_DESCONTO_ACRESCER", ":CONDICAO_DESCONTO_ACRESCER"},
    {"DATA_EMBARQUE", ":DATA_EMBARQUE"},
    {"NUMERO_RESERVADO_NOTA", ":NUMERO_RESERVADO_NOTA"},
    {"NOTA_DEVOLUCAO", ":NOTA_DEVOLUCAO"},
    {"OBS_CONT", ":OBS_CONT"},
    {"SERIE_RESERVADO_NOTA", ":SERIE_RESERVADO_NOTA"},
    {"QUANTIDADE_PREVISTA", ":QUANTIDADE_PREVISTA"},
    {"FECHADO", ":FECHADO"},
    {"DISTRIBUICAO_REDE", ":DISTRIBUICAO_REDE"},
    {"CODIGO_MODALIDADE_FRETE", ":CODIGO_MODALIDADE_FRETE"},
    {"COBRAR_FRETE_VENDA", ":COBRAR_FRETE_VENDA"},
    {"REENTREGA", "NVL(:REENTREGA, 0)"},
};

// What the modify statement leaves alone, and what it writes differently.
bool naoAlterado(const QString& coluna) {
    // The update leaves out the order's key, number and company, which identify it, and also
    // SITUACAO, ORIGEM and FECHADO. A change made to one of these on the edited row is therefore
    // not stored by SqlModifyPedido and needs a statement of its own.
    static const QStringList fixas{"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA",
                                   "SITUACAO",          "ORIGEM",        "FECHADO"};
    return fixas.contains(coluna);
}

}  // namespace

// Writes the columns of kColunasInsert and no others. The key and the order number arrive as
// parameters, so both have to be known before the insert runs.
QStringList SqlInsertPedido() {
    QStringList colunas, valores;
    // Names and values are gathered in the same pass, which keeps them at matching positions;
    // INSERT pairs the two lists by position alone.
    for (const ColunaGravada& c : kColunasInsert) {
        colunas << QString::fromLatin1(c.coluna);
        valores << QString::fromLatin1(c.valor);
    }
    return {QStringLiteral("INSERT /*PRG# 0263*/ INTO ORVEK_VEN.PEDIDO"),
            QStringLiteral("  (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(")"),
            QStringLiteral("VALUES"),
            QStringLiteral("  (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")")};
}

// Builds its assignments from the insert's column table, minus the fixed columns, and then adds
// those that only an update writes.
QStringList SqlModifyPedido() {
    QStringList atribuicoes;
    for (const ColunaGravada& c : kColunasInsert) {
        const QString coluna = QString::fromLatin1(c.coluna);
        if (naoAlterado(coluna)) continue;
        QString valor = QString::fromLatin1(c.valor);
        // These two defaults belong to the update alone: a null MERCADO is saved as 'I' and a null
        // PEDIDO_PLATAFORMA as 0. The insert passes both parameters through unchanged, so a new
        // row may hold null in them until its first update.
        if (coluna == QLatin1String("MERCADO")) valor = QStringLiteral("NVL(:MERCADO, 'I')");
        if (coluna == QLatin1String("PEDIDO_PLATAFORMA"))
            valor = QStringLiteral("NVL(:PEDIDO_PLATAFORMA, 0)");
        atribuicoes << QStringLiteral("  %1 = %2").arg(coluna, valor);
    }
    // These six columns are absent from kColunasInsert, so a new order gets no value for them from
    // SqlInsertPedido; whatever was entered reaches the table with the first update.
    atribuicoes << QStringLiteral("  COMISSAO = NVL(:COMISSAO, 0)")
                << QStringLiteral("  SEQUENCIAL_COTA = :SEQUENCIAL_COTA")
                << QStringLiteral("  SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO")
                << QStringLiteral("  PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO")
                << QStringLiteral("  CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO")
                << QStringLiteral("  CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA");
    QStringList sql{QStringLiteral("UPDATE /*PRG# 0263*/ ORVEK_VEN.PEDIDO SET")};
    // Joining with a comma and a line break and then splitting at the break puts a comma at the
    // end of each assignment except the last. Two assignments A = :A and B = :B become the lines
    // "A = :A," and "B = :B", and a comma after the last one would be a syntax error before WHERE.
    sql << atribuicoes.join(QStringLiteral(",\n")).split(QLatin1Char('\n'));
    // The row is found by its key alone, through a parameter that no assignment above uses.
    // SqlDeletePedido and SqlUpdateObservacoes use the same name.
    sql << QStringLiteral(" WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
    return sql;
}

// Names the order row alone; the statement itself does nothing about the order's ITEM_PEDIDO rows.
QStringList SqlDeletePedido() {
    return {QStringLiteral("DELETE /*PRG# 0263*/ FROM ORVEK_VEN.PEDIDO"),
            QStringLiteral(" WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO")};
}

QStringList SqlItemPedido() {
    // VALOR_TOTAL repeats the formula of valorItem(true), so a change to one has to be made in the
    // other; for a team order the list's total can differ, as that branch neither rounds nor uses
    // the stock weight. QUANTIDADE_UND_PEDIDO and QUANTIDADE_PESO_PEDIDO show one quantity both
    // ways: 30 by weight at a net weight of 1.5 is 20 units, and 20 units are 30 by weight. PESO
    // takes the gross weight for an order in situation 'F', and in 'C' when it isn't 0. LIBERADO
    // and TEM_ITEM_LOTE are counts, so they can exceed 1.
    return lines(R"(SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PRODUTO,
       PR.CODIGO_PRODUTO, NVL(PR.DESCRICAO, PR.DESCRICAO_FATURAMENTO) NOME,
       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' OR NVL(PR.PESO_PADRAO, 0) = 1 THEN 0
            ELSE PR.PESO_BRUTO END FAIXA_LIMITE,
       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') TIPO_UNIDADE, IT.TIPO_UNIDADE_MEDIDA,
       IT.EXPEDIDO, IT.QUANTIDADE, IT.QUANTIDADE_ORIGINAL, NVL(IT.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE,
       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE
            ELSE IT.QUANTIDADE / NVL(NULLIF(PR.PESO_LIQUIDO, 0), 1) END QUANTIDADE_UND_PEDIDO,
       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0)
            ELSE IT.QUANTIDADE END QUANTIDADE_PESO_PEDIDO,
       IT.QUANTIDADE_EXPEDIDO, 
       CASE WHEN P.SITUACAO = 'F' THEN IT.QUANTIDADE_PESO_BRUTO
            WHEN P.SITUACAO = 'C' AND NVL(IT.QUANTIDADE_PESO_BRUTO, 0) <> 0 THEN IT.QUANTIDADE_PESO_BRUTO
            WHEN NVL(IT.QUANTIDADE_PESO, 0) <> 0 THEN IT.QUANTIDADE_PESO
            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)
            ELSE IT.QUANTIDADE END PESO,
       IT.QUANTIDADE_EXPEDIDO PESADO_UND, IT.QUANTIDADE_PESO PESADO_PESO,
       CASE WHEN IT.EXPEDIDO = 1 AND NVL(IT.QUANTIDADE_PESO, 0) > 0 THEN IT.QUANTIDADE_PESO
            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)
            ELSE IT.QUANTIDADE END PESO_LIQUIDO,
       IT.VALOR_UNITARIO,
       ROUND(CASE WHEN IT.EXPEDIDO = 1 THEN
               CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                    THEN DECODE(NVL(IT.QUANTIDADE_PESO, 0), 0, IT.QUANTIDADE * NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), IT.QUANTIDADE_PESO)
                    WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN DECODE(NVL(IT.QUANTIDADE_EXPEDIDO, 0), 0, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO)
                    ELSE DECODE(NVL(IT.QUANTIDADE_PESO, 0), 0, IT.QUANTIDADE, IT.QUANTIDADE_PESO) END
             ELSE CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                       THEN IT.QUANTIDADE * NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)
                       ELSE IT.QUANTIDADE END END * IT.VALOR_UNITARIO, 2) VALOR_TOTAL,
       (SELECT COUNT(*) FROM ORVEK_VEN.ITEM_PEDIDO_LOG L
         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO AND L.LIBERACAO = 1) LIBERADO,
       (SELECT COUNT(*) FROM ORVEK_VEN.ITEM_PEDIDO_LOTE L
         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE,
       PR.COMPOSICAO,
       CASE WHEN NVL(PR.COMPOSICAO, 0) = 0 AND EXISTS (SELECT 1 FROM ORVEK_VEN.COMPOSICAO_PRODUTO CPR
                 JOIN ORVEK_MAT.ALMOXARIFADO ALM ON ALM.CODIGO_ALMOXARIFADO = CPR.CODIGO_ALMOXARIFADO
                WHERE CPR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND ALM.CODIGO_EMPRESA = :CODIGO_EMPRESA)
            THEN 1 ELSE 0 END CAPOTE,
       PR.PESO_MINIMO_EXPEDICAO, PR.CODIGO_MATERIAL, PR.PESO_BRUTO
  FROM ORVEK_VEN.ITEM_PEDIDO IT
  JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
  JOIN ORVEK_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
 WHERE (:SEQUENCIAL_PEDIDO IS NULL OR IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)
/*FILTRO*/
 ORDER BY IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO)");
}

// Lists the companies found in EMPRESAS_PERMITIDAS; one without a PARAMETROS row is left out by
// the inner join. ORDER BY 2 sorts by the composed text, where padding makes "(03)" come before
// "(12)", although a plain "3" would sort after "12". The 2 is a position, so a column inserted
// ahead of RAZAO_SOCIAL would change the sorting.
QStringList SqlEmpresa() {
    // The company's registration-service password is not listed: no screen of the list reads it.
    return lines(R"(SELECT /*PRG# 0263*/ E.CODIGO_EMPRESA,
       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       E.UTILIZA_PROXY, E.PROXY, E.PORTA_INTERNET, E.USUARIO_SINTEGRA, E.HOST,
       P.FRETE_PADRAO CODIGO_MODALIDADE_FRETE, P.TIPO_NOME_CLIENTE,
       DECODE(P.TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') DESC_NOME_CLIENTE,
       NVL(P.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA
  FROM ORVEK_FIS.EMPRESA E
  JOIN ORVEK_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA
 WHERE E.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM ORVEK.EMPRESAS_PERMITIDAS EP)
 ORDER BY 2)");
}

// The user comes in as a parameter, whereas ramo and SqlFuncionario use the connected USER. An
// unknown name gives no row, which the caller has to tell apart from a row of zeros. The two
// viewing flags are the ones ramo already applies to orders without a team.
QStringList SqlVerificaPermissao() {
    // The rights row of exactly this user: a LIKE would read "_" in a name as a wildcard.
    return lines(
        R"(SELECT /*PRG# 0263*/ F.VISUALIZAR_PEDIDOS, F.VISUALIZA_PEDIDOS_USUARIO, F.ALTERAR_PEDIDOS,
       F.ALTERA_PEDIDO_APROVADO, F.CANCELAR_PEDIDO, F.VISUALIZAR_REGIOES
  FROM ORVEK_RH.FUNCIONARIO F
 WHERE F.USERNAME = :USUARIO)");
}

QStringList SqlParametros() {
    // There is one row per company at most as long as CODIGO_EMPRESA is unique in PARAMETROS, and
    // none for a company without parameters. Switches wrapped in NVL read as 0 when never set, and
    // TIPO_DIAS_MAXIMO_ENTREGA as 'C'. The bare columns can be null; CORTE_AUTOMATICO_PEDIDO is
    // one of them, although the list query turns that same column into 0.
    return lines(R"(SELECT /*PRG# 0263*/ P.UTILIZA_ORDEM_CARREGAMENTO, P.UTILIZA_LIMITE_CREDITO_RPL,
       P.CONSULTA_SINTEGRA, P.CONSULTA_SINTEGRA_MARCHANT, P.UTILIZA_FRETE_PEDIDO,
       P.DIAS_MAXIMO_ENTREGA, P.TABELA_PRECO_DESCENTRALIZADA, P.FILTRO_DIGITACAO_PEDIDO,
       P.VALIDAR_TIPO_FRETE_ROMANEIO, P.ALTERA_COMISSAO_ITEM_PEDIDO, P.CORTE_AUTOMATICO_PEDIDO,
       NVL(P.LAYOUT_EXPORTACAO_DADOS, 0) LAYOUT_EXPORTACAO_DADOS,
       NVL(P.EMITIR_ALERTA_PEDIDO_PENDENTE, 0) EMITIR_ALERTA_PEDIDO_PENDENTE,
       NVL(P.EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) EMITIR_ALERT_PEDIDO_DT_FUTURA,
       NVL(P.CANCELAR_AUT_PEDIDOS, 0) CANCELAR_AUT_PEDIDOS,
       NVL(P.BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA,
       P.ID_ESPECIE_COBRANCA_PADRAO, P.ITEM_PEDIDO_ABAIXO_TABELA,
       NVL(P.TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO_DIAS_MAXIMO_ENTREGA,
       NVL(P.PED_EXIBIR_OBS_CORPO, 0) PED_EXIBIR_OBS_CORPO
  FROM ORVEK_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)");
}

// Reads, for the connected user, the flag that ramo tests before it asks for prices awaiting
// release.
QStringList SqlFuncionario() {
    return lines(R"(SELECT /*PRG# 0263*/ F.PERMITE_LIBERAR_PRECO_VENDA
  FROM ORVEK_RH.FUNCIONARIO F
 WHERE F.USERNAME = USER)");
}

// Returns a row even for an order that isn't stored yet. If the order exists, the first half
// supplies its texts and NOT EXISTS silences the second half; if it doesn't, the second half gives
// seven nulls and the number asked for, so there is a row to edit. The column names come from the
// first half, and the nulls must stay in the same order and number as its columns.
QStringList SqlObservacoes() {
    return lines(R"(SELECT /*PRG# 0263*/ P.OBSERVACAO, P.OBSERVACAO_NOTA, P.OBSERVACAO_CORPO_NOTA,
       P.OBSERVACAO_CERTIFICADO, P.OBSERVACAO_FRETE, P.OBSERVACAO_PEDIDO,
       P.OBSERVACAO_NOTA_REMESSA, P.SEQUENCIAL_PEDIDO
  FROM ORVEK_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, :SEQUENCIAL_PEDIDO
  FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ORVEK_VEN.PEDIDO P2 WHERE P2.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))");
}

// Writes all seven texts together, so each parameter must hold the current text: one left null
// wipes what was stored. SqlModifyPedido touches none of these columns, which lets the notes be
// saved apart from the rest of the order. For an order not yet inserted the WHERE matches nothing
// and the update changes no row without raising an error, so the insert has to come first.
QStringList SqlUpdateObservacoes() {
    return lines(R"(UPDATE /*PRG# 0263*/ ORVEK_VEN.PEDIDO
   SET OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA,
       OBSERVACAO_CORPO_NOTA = :OBSERVACAO_CORPO_NOTA,
       OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO, OBSERVACAO_FRETE = :OBSERVACAO_FRETE,
       OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO, OBSERVACAO_NOTA_REMESSA = :OBSERVACAO_NOTA_REMESSA
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO)");
}

}  // namespace orders::digitacao
