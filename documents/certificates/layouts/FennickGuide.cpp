// The Fennick transit guide: 12 item lines from line 11, the memo's lines after a separator of
// 73 "*", the footer the company's print parameters choose.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/layouts/MemoLineFooters.h"

namespace documents {

namespace {

constexpr MemoLinePlan kPlano{
    .primeiraLinha = 11,
    .linhasItens = 12,
    .colunas = {.descricao = 10, .peso = 68, .quantidade = 92, .natureza = 108},
    .larguraSeparador = 73,
    .colunaSeparador = 8,
};

}  // namespace

void ImpressaoGuiaTransitoFennick(TF_CertificadoInspecao& form) {
    MemoLinePrint(form, kPlano, RodapeGuiaOuLacre(ImprimeRodapeGuiaFennick)).Run();
}

}  // namespace documents
