// The Ravelo sanitary certificate: 11 item lines from line 12, the footer one line below them;
// sender, shipper, consignee (cut to 34 characters) and issue date of the first row.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CompactFooter.h"

namespace documents {

namespace {

constexpr CompactPlan kPlano{
    .primeiraLinha = 12,
    .linhasItens = 11,
    .linhaRodape = 24,
    .colunaDescricao = 7,
    .colunaPeso = 75,
    .colunaQuantidade = 95,
    .colunaNatureza = 120,
    .colunaContinua = 125,
    .separadorObservacao = " ",
    .larguraObservacao = 130,
    .colunaObservacao = 7,
    .primeiraLinhaCompleta = true,
    .larguraConsignatario = 34,
};

constexpr CompactFooterPlaces kRodape{
    .notas = 25,
    .serie = 55,
    .peso = 75,
    .quantidade = 95,
    .temperatura = 120,
    .transporte = TransportPlaces{.pontoEmbarque = {1, 25},
                                  .marca = {2, 23},
                                  .estabelecimento = {3, 32},
                                  .rodoviario = {4, 25}},
    .horaLacre = {5, 32},
    .numeroLacre = {5, 87},
    .remetente = {1, 87},
    .consignatario = {2, 89},
    .embarcador = {3, 88},
    .destino = {4, 84},
    .vias = FooterPlace{6, 64},
    .viasSoAcimaDeZero = true,
    .data = {.linha = 9, .dia = 87, .mes = 95, .ano = 132},
};

}  // namespace

void ImpressaoCertificadoSanitarioRavelo(TF_CertificadoInspecao& form) {
    CompactPrint print(form);
    print.CheckProducts();
    print.Run(kPlano, RodapeCompacto(kRodape));
}

}  // namespace documents
