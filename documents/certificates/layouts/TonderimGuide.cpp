// The Tonderim transit guide, on the page plan the host's GuiaDozeItens chooses: 12 item lines
// from line 16 with the footer from line 29 to the date on line 48, or 9 from line 15 with the
// footer from line 25 and "RODOVIARIO" with the shipper on the transport line.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CompactFooter.h"

namespace documents {

namespace {

constexpr CompactPlan kPlanoDozeItens{
    .primeiraLinha = 16,
    .linhasItens = 12,
    .linhaRodape = 29,
    .colunaDescricao = 8,
    .colunaPeso = 70,
    .colunaQuantidade = 90,
    .colunaNatureza = 114,
    .colunaContinua = 125,
    .larguraObservacao = 128,
    .colunaObservacao = 8,
    .primeiraLinhaCompleta = true,
};

constexpr CompactFooterPlaces kRodapeDozeItens{
    .notas = 32,
    .serie = 63,
    .peso = 70,
    .quantidade = 90,
    .temperatura = 114,
    .transporte = TransportPlaces{.pontoEmbarque = {1, 27},
                                  .marca = {3, 26},
                                  .estabelecimento = {5, 35},
                                  .rodoviario = {7, 28}},
    .horaLacre = {9, 36},
    .numeroLacre = {9, 100},
    .remetente = {1, 98},
    .consignatario = {3, 103},
    .embarcador = {5, 102},
    .destino = {7, 97},
    .vias = FooterPlace{11, 75},
    .viasSoAcimaDeZero = true,
    .cidade = CityPlace{.lugar = {19, 50},
                        .de = CidadeDe::Relatorio,
                        .virgula = true,
                        .largura = 24,
                        .fonte = normal},
    .data = {.linha = 19, .dia = 92, .mes = 103, .ano = 134},
};

constexpr CompactPlan kPlanoNoveItens{
    .primeiraLinha = 15,
    .linhasItens = 9,
    .linhaRodape = 25,
    .colunaDescricao = 8,
    .colunaPeso = 70,
    .colunaQuantidade = 90,
    .colunaNatureza = 110,
    .colunaContinua = 125,
    .larguraObservacao = 128,
    .colunaObservacao = 8,
    .primeiraLinhaCompleta = true,
};

constexpr CompactFooterPlaces kRodapeNoveItens{
    .notas = 25,
    .serie = 57,
    .peso = 70,
    .quantidade = 90,
    .temperatura = 110,
    .transporte = TransportPlaces{.pontoEmbarque = {1, 32},
                                  .marca = {2, 30},
                                  .estabelecimento = {3, 37},
                                  .rodoviario = {4, 30},
                                  .transporte = TextoTransporte::Rodoviario,
                                  .embarcadorNoTransporte = FooterPlace{4, 55}},
    .horaLacre = {5, 39},
    .numeroLacre = {5, 92},
    .remetente = {1, 92},
    .consignatario = {2, 97},
    .embarcador = {3, 95},
    .destino = {4, 90},
    .vias = FooterPlace{7, 78},
    .viasSoAcimaDeZero = true,
    .cidade = CityPlace{.lugar = {9, 50},
                        .de = CidadeDe::Relatorio,
                        .virgula = true,
                        .largura = 24,
                        .fonte = normal},
    .data = {.linha = 9, .dia = 95, .mes = 108, .ano = 134},
    .embarcadorDoRelatorio = true,
};

}  // namespace

void ImpressaoGuiaTransitoTonderim(TF_CertificadoInspecao& form) {
    CompactPrint print(form);
    // Plan and footer are switched as a pair, because each footer's offsets and total columns fit
    // only its own plan: mixing them would put temperatura at 114 over a natureza column at 110.
    if (form.GuiaDozeItens()) {
        print.Run(kPlanoDozeItens, RodapeCompacto(kRodapeDozeItens));
    } else {
        print.Run(kPlanoNoveItens, RodapeCompacto(kRodapeNoveItens));
    }
}

}  // namespace documents
