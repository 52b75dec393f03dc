// The Brimoor sanitary certificate: 22 item lines from line 15; "CONTINUA..." at column 135 on
// the line of the page's last text.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/layouts/BrimoorLayouts.h"

namespace documents {

void ImpressaoCertificadoSanitarioBrimoor(TF_CertificadoInspecao& form) {
    CompactPrint(form).Run(brimoor::kPagina, RodapeCompacto(brimoor::kRodape));
}

}  // namespace documents
