#pragma once

// The two statements of the large template, each on a query of its own that is freed before
// it returns: whether the first report row's order ships edible products, and the marking of
// that order's and product's production batches with the printed document.

#include <QString>

namespace documents {

// The products of the invoices of order `pedido`. None: shows "Não há produtos para
// imprimir!" (error, OK) and ends with the silent abort. Otherwise whether the first answer
// row's COMESTIVEL is exactly 1. `comentario` goes after SELECT (empty: none).
bool ConsultaComestivel(qint64 pedido, const char* comentario);

// Stamps `tipoDocumento` ("C", "G") and `numeroDocumento` on the batches delivered on the
// items of `pedido` and `produto` whose inspection number is the order company's. One
// anonymous block without a commit; the comments go after the cursor's SELECT and after the
// UPDATE (empty: none).
void MarcaLotesDoItem(qint64 pedido, qint64 produto, const QString& tipoDocumento,
                      int numeroDocumento, const char* comentarioCursor,
                      const char* comentarioUpdate);

}  // namespace documents
