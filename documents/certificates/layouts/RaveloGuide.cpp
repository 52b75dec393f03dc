// The Ravelo transit guide: 12 item lines from line 12, the footer right after them; the brand
// typed for a transfer split four columns left of the report's. The host's GuiaDozeItens
// changes nothing here.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CompactFooter.h"

namespace documents {

namespace {

constexpr CompactPlan kPlano{
    .primeiraLinha = 12,
    .linhasItens = 12,
    .linhaRodape = 24,
    .colunaDescricao = 13,
    .colunaPeso = 75,
    .colunaQuantidade = 95,
    .colunaNatureza = 119,
    .colunaContinua = 125,
    .larguraObservacao = 125,
    .colunaObservacao = 13,
    .primeiraLinhaCompleta = true,
};

constexpr CompactFooterPlaces kRodape{
    .notas = 33,
    .serie = 64,
    .peso = 75,
    .quantidade = 95,
    .temperatura = 119,
    .transporte = TransportPlaces{.pontoEmbarque = {1, 36},
                                  .marca = {2, 34},
                                  .estabelecimento = {3, 44},
                                  .rodoviario = {4, 36},
                                  .marcaDigitada = FooterPlace{2, 30}},
    .horaLacre = {5, 45},
    .numeroLacre = {5, 101},
    .remetente = {1, 100},
    .consignatario = {2, 104},
    .embarcador = {3, 102},
    .destino = {4, 97},
    .vias = FooterPlace{6, 87},
    .viasSoAcimaDeZero = true,
    .cidade = CityPlace{.lugar = {9, 38},
                        .de = CidadeDe::Relatorio,
                        .virgula = true,
                        .largura = 24,
                        .fonte = normal},
    .data = {.linha = 9, .dia = 84, .mes = 95, .ano = 132},
};

}  // namespace

void ImpressaoGuiaTransitoRavelo(TF_CertificadoInspecao& form) {
    CompactPrint(form).Run(kPlano, RodapeCompacto(kRodape));
}

}  // namespace documents
