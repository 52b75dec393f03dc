#pragma once
// The statements of the order-entry list: the order list itself (rebuilt by every search from
// its designed text at the marker lines), its update statements, the item rows of the grid's
// detail level and the small queries of the list form.

#include <QStringList>

namespace orders::digitacao {

// The order list as designed: three nested selects around the union of the orders without a
// sales team and those of the user's teams. Each branch carries "/*FILTRO_DATA*/",
// "/*FILTRO_PEDIDO*/" and "/*FILTRO_ROMANEIO*/"; the outer select ends with "/*FILTRO*/" and
// "/*FILTRO_SITUACAO*/". Rows come in order-number order, highest first.
QStringList SqlMainTable();
QStringList SqlInsertPedido();
QStringList SqlModifyPedido();
QStringList SqlDeletePedido();

// The items of the order :SEQUENCIAL_PEDIDO (every item when it is null) with "/*FILTRO*/" at
// the end of the conditions.
QStringList SqlItemPedido();

QStringList SqlEmpresa();
QStringList SqlVerificaPermissao();
QStringList SqlParametros();
QStringList SqlFuncionario();
QStringList SqlObservacoes();
QStringList SqlUpdateObservacoes();

// What replaces "/*FILTRO_DATA*/" when the period filters the list.
inline constexpr const char* kFiltroData =
    " AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), TRUNC(PEDIDO.DATA_FATURAMENTO)) "
    "BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)";
// What replaces the item query's "/*FILTRO*/" after the list opens: the listed orders' items.
inline constexpr const char* kFiltroItensListados =
    " AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 2) ";

}  // namespace orders::digitacao
