// The Ombrino sanitary certificate typed on the standalone-certificate form: 12 product lines
// from line 11 with "CONTINUA..." at page breaks, a closing line of 73 "*", the observation on
// up to 12 lines of the page, the footer of the certificate form (no city).

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/StandalonePrint.h"

namespace documents {

namespace {

constexpr StandalonePlan kPlano{
    .primeiraLinha = 11,
    .linhasItens = 12,
    .linhasObservacao = 12,
    .colunaDescricao = 9,
    .colunaVolume = 97,
    .larguraVolume = 10,
    .colunaNatureza = 110,
    .larguraFecho = 73,
    .fechoSempre = true,
    .colunaContinua = 124,
    .prefixoObservacao = "",
    .rodape = kGradeRodapeCertificado,
    .ano = FormaAno::DoisDigitos,
    .cidade = false,
};

}  // namespace

void Impressao_Certificado_Sanitario_Avulso_Ombrino(TF_CertificadoInspecaoAvulsa& form) {
    ImprimeAvulso(form, kPlano);
}

}  // namespace documents
