#pragma once

#include "forms/report/TF_Listagem5.h"

namespace forms {

// The listing of the commission list screens (TF_Relatorio_Default's page with the listing
// builder of TF_Listagem5 in this generation's style): a lower header without the line under
// it, a footer with a line on its top edge and its items where this generation has them,
// narrower column bands; only the grid's visible columns, each aligned as the grid column;
// nothing printed for an empty dataset.
class TF_Listagem : public TF_Listagem5 {
  public:
    TF_Listagem();
    ~TF_Listagem() override;
};

// The listing of the running print (created per use by the list, freed right after).
extern TF_Listagem* F_Listagem;

}  // namespace forms
