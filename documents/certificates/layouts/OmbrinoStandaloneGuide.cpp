// The Ombrino transit guide typed on the standalone-certificate form: 15 product lines from
// line 12, a closing line of 74 "*", "OBS:" and the observation on up to 14 lines of the
// page, the footer of the guide form with the company's city.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/StandalonePrint.h"

namespace documents {

namespace {

constexpr StandalonePlan kPlano{
    .primeiraLinha = 12,
    .linhasItens = 15,
    .linhasObservacao = 14,
    .colunaDescricao = 5,
    .colunaVolume = 96,
    .larguraVolume = 9,
    .colunaNatureza = 115,
    .larguraFecho = 74,
    .fechoSempre = false,
    .colunaContinua = std::nullopt,
    .prefixoObservacao = "OBS:",
    .rodape = kGradeRodapeGuia,
    .ano = FormaAno::QuatroDigitos,
    .cidade = true,
};

}  // namespace

void Impressao_Guia_Transito_Avulso_Ombrino(TF_CertificadoInspecaoAvulsa& form) {
    ImprimeAvulso(form, kPlano);
}

}  // namespace documents
