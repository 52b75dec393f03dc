#pragma once

// The form's footer blocks as the footers of the memo-line layouts.

#include "documents/certificates/FooterBlocks.h"
#include "documents/certificates/MemoLinePrint.h"

namespace documents {

using GuideFooterBlock = void (*)(TF_CertificadoInspecao&, const THostQuery&);

// The block after every page.
MemoLinePrint::Footer Rodape(GuideFooterBlock bloco);
// Chosen before every page, as the Fennick and Quessa guides do: the seal footer when the
// company prints its certificate data without the freight on the invoice
// (IMPRIME_DADOS_CERTIFICADO 1, SOMA_FRETE_NOTA 0), else the guide's own block.
MemoLinePrint::Footer RodapeGuiaOuLacre(GuideFooterBlock rodapeDaGuia);

}  // namespace documents
