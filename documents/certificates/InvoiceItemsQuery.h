#pragma once

// The item rows of the invoices of the key-0 orders as the layouts that replace the host's
// report query print them: one row per product of each invoice (one per line of a product's
// certificate composition), with the company, client, load list and invoice data of the row.
// Every variant is the same statement: an outer select over a grouped inline view TMP that
// turns the first and last client of a group into "DIVERSOS" when they differ, the
// composition joined outer, the vehicle named by the fleet's function, only invoices in
// situation G or I. The variants differ in how they number the invoices, whose inspection
// number they give and which columns the certificate adds.

#include <QStringList>

namespace documents {

// How a row carries its invoice.
enum class NotasDaLinha {
    // NOTAS is the row's own invoice number (grouped by it): one certificate per invoice.
    PorNota,
    // NOTAS is the print's lowest invoice number, or the lowest and the highest joined by
    // " a " (NOTA_INI and NOTA_FIM over the whole result); rows are not grouped by invoice.
    FaixaDaImpressao,
};

// Whose inspection number SIF is.
enum class SifDaLinha { Produto, Empresa };

struct InvoiceItemsVariant {
    NotasDaLinha notas;
    SifDaLinha sif;
    // PROD.SEQUENCIAL_PRODUTO selected (and grouped by) before SEQUENCIAL_PEDIDO.
    bool sequencialProduto = false;
    // QTDE_ITEM_NOTA, the rows of the row's invoice, in the outer part.
    bool quantidadeItensNota = false;
    // The order's OBSERVACAO_CERTIFICADO selected (and grouped by).
    bool observacaoCertificado = false;
    // EMPRESA.RAZAO_SOCIAL repeated among the grouping expressions as the sender and the
    // shipper columns name it (the grouping is the same either way).
    bool agrupaRemetenteEEmbarcador = false;
    const char* ordem;  // the ORDER BY list
};

// The Ombrino certificate: per invoice, the product's inspection number, the invoice's row
// count and the order's certificate observation.
inline constexpr InvoiceItemsVariant kItensCertificadoOmbrino{
    .notas = NotasDaLinha::PorNota,
    .sif = SifDaLinha::Produto,
    .quantidadeItensNota = true,
    .observacaoCertificado = true,
    .ordem = "NOTAS, CODIGO_PRODUTO",
};

// The Ombrino guide: the certificate's rows without its two certificate columns.
inline constexpr InvoiceItemsVariant kItensGuiaOmbrino{
    .notas = NotasDaLinha::PorNota,
    .sif = SifDaLinha::Produto,
    .ordem = "NOTAS, CODIGO_PRODUTO",
};

// The Tirrano guide: one row per product of an order, the print's invoice range, the
// company's inspection number.
inline constexpr InvoiceItemsVariant kItensGuiaTirrano{
    .notas = NotasDaLinha::FaixaDaImpressao,
    .sif = SifDaLinha::Empresa,
    .sequencialProduto = true,
    .agrupaRemetenteEEmbarcador = true,
    .ordem = "CODIGO_PRODUTO",
};

// The Tirrano-Norte certificate: per invoice, the product's inspection number.
inline constexpr InvoiceItemsVariant kItensCertificadoTirranoNorte{
    .notas = NotasDaLinha::PorNota,
    .sif = SifDaLinha::Produto,
    .agrupaRemetenteEEmbarcador = true,
    .ordem = "NOTAS, CODIGO_PRODUTO",
};

// The statement's lines.
QStringList ConsultaItensNotas(const InvoiceItemsVariant& variante);

}  // namespace documents
