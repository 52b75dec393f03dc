// The Quessa transit guide: 9 item lines from line 13, the consignee typed over the report's,
// the memo's lines after a separator of 73 "*", the footer the company's print parameters
// choose.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/layouts/MemoLineFooters.h"

namespace documents {

namespace {

constexpr MemoLinePlan kPlano{
    .primeiraLinha = 13,
    .linhasItens = 9,
    .colunas = {.descricao = 10, .peso = 71, .quantidade = 92, .natureza = 108},
    .larguraSeparador = 73,
    .colunaSeparador = 8,
    .primeiraLinhaRegra = {.consignatarioDigitado = true},
};

}  // namespace

void Impressao_Guia_Transito_Quessa(TF_CertificadoInspecao& form) {
    MemoLinePrint(form, kPlano, RodapeGuiaOuLacre(ImprimeRodapeGuiaQuessa)).Run();
}

}  // namespace documents
