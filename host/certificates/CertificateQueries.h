#pragma once

#include <QStringList>

namespace host::certificates {

// The SQL of the certificate form's queries, as lines. Every query that reaches the orders of a
// print reads them from key 0 of ORVEK.CLAUSULA_IN.

// The item rows of a print: one row per order and product of the orders' generated or printed
// invoices (a product with certificate compositions gives one row per composition), in order
// and product order. CONSIGNATARIO and DESTINO are the client's name and city, or "DIVERSOS"
// when the orders of the print go to different clients (cities). The three item queries of the form
// give every field a layout reads, so that whichever of them a layout takes as its report query has
// what it needs. PLACAS joins the vehicle's plate and its trailers' with "/".
QStringList relatorioSql();
QStringList relatorioFennickSql();
// The item rows the large-template layouts walk: one row per order and product (compositions
// not split), the product's certificate description; NOTAS, CONSIGNATARIO and DESTINO are the
// row's own order's (its invoice or first and last invoices, its client), SIF the order
// company's inspection number.
QStringList relatorioFrigSql();

// The distinct inspection numbers of the batches of the key-0 orders (the production line's
// number, else the batch company's), with the order company's own number for orders without
// batches.
QStringList sifSql();

// The user's companies: CODIGO_EMPRESA, NOME_EMPRESA, CIDADE ("city - state"),
// DESCRICAO_CIDADE (the same, as the standalone form reads it).
QStringList empresaSql();

// The orders of a company delivered in a period (:CODIGO_EMPRESA, :DATA_INICIAL,
// :DATA_FINAL), by load list and order number.
QStringList pedidosSql();

// The company's print parameters (:CODIGO_EMPRESA).
QStringList verificaImprimeDadosSql();

}  // namespace host::certificates
