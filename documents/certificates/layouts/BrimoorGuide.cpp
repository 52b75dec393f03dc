// The Brimoor transit guide: the certificate's form with 21 item lines (15 to 35), the
// quantity nine wide, "CONTINUA..." at column 135 on the current line.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/layouts/BrimoorLayouts.h"

namespace documents {

namespace {

constexpr CompactPlan Guia() {
    CompactPlan plano = brimoor::kPagina;
    plano.linhasItens = 21;
    plano.larguraQuantidade = 9;
    plano.continuaItens = LinhaContinua::Corrente;
    return plano;
}

constexpr CompactPlan kPagina = Guia();

}  // namespace

void ImpressaoGuiaTransitoBriMoor(TF_CertificadoInspecao& form) {
    CompactPrint(form).Run(kPagina, RodapeCompacto(brimoor::kRodape));
}

}  // namespace documents
