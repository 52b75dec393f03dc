/*
 * Prints one dataset row as an item line and returns its unformatted quantity and weight for the
 * caller's totals.
 */
#include "documents/certificates/ItemLine.h"

#include "documents/certificates/CertificateTexts.h"

namespace documents {

ItemTotals ImprimeItem(LayoutWriter& writer, int linha, const THostQuery& dados,
                       const ItemColumns& colunas) {
    // The quantity field's name comes from the columns, but PESO is fixed, so each dataset must
    // have it.
    const ItemTotals item{dados.FieldByName(QString::fromLatin1(colunas.campoQuantidade)).AsFloat(),
                          dados.FieldByName(QStringLiteral("PESO")).AsFloat()};
    writer.At(linha, colunas.descricao, Campo(dados, "DESCRICAO"));
    writer.At(linha, colunas.peso, FormataPeso(item.peso));
    writer.At(linha, colunas.quantidade,
              FormataQuantidade(item.quantidade, colunas.larguraQuantidade));
    writer.At(linha, colunas.natureza, Campo(dados, colunas.campoNatureza));
    return item;
}

}  // namespace documents
