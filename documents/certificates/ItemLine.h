#pragma once

// The item line every layout prints for a row of its dataset: the description, the weight
// (",0.000" right-aligned to 15), the quantity (",0.00" right-aligned to the layout's width) and
// the kind of volume, each at the layout's column, in comp17.

#include "documents/certificates/HostAdapters.h"
#include "documents/certificates/LayoutWriter.h"

namespace documents {

struct ItemColumns {
    int descricao;
    int peso;
    int quantidade;
    int larguraQuantidade = 9;
    int natureza;
    // The fields of the dataset (the standalone form names its own).
    const char* campoQuantidade = "QUANTIDADE";
    const char* campoNatureza = "NATUREZA_VOLUME";
};

struct ItemTotals {
    double quantidade = 0;
    double peso = 0;
};

// Prints the row's item line on `linha` and gives its quantity and weight.
ItemTotals ImprimeItem(LayoutWriter& writer, int linha, const THostQuery& dados,
                       const ItemColumns& colunas);

}  // namespace documents
