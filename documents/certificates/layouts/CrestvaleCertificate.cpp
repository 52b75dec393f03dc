// The Crestvale sanitary certificate. An edible shipment prints 10 item lines from line 15,
// its number columns 4 to the left, and the transport lines, copies and city in the footer;
// an inedible one 12 item lines from line 12. The footer starts on line 25 in both.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CompactFooter.h"

namespace documents {

namespace {

constexpr CompactPlan kPlanoComestivel{
    .primeiraLinha = 15,
    .linhasItens = 10,
    .linhaRodape = 25,
    .colunaDescricao = 4,
    .colunaPeso = 72,
    .colunaQuantidade = 92,
    .colunaNatureza = 109,
    .colunaContinua = 124,
    .larguraObservacao = 132,
    .colunaObservacao = 4,
};

constexpr CompactPlan kPlanoNaoComestivel{
    .primeiraLinha = 12,
    .linhasItens = 12,
    .linhaRodape = 25,
    .colunaDescricao = 4,
    .colunaPeso = 76,
    .colunaQuantidade = 96,
    .colunaNatureza = 113,
    .colunaContinua = 124,
    .larguraObservacao = 132,
    .colunaObservacao = 4,
};

constexpr CompactFooterPlaces kRodapeComestivel{
    .notas = 22,
    .serie = 55,
    .peso = 72,
    .quantidade = 92,
    .temperatura = 109,
    .transporte = TransportPlaces{.pontoEmbarque = {2, 33},
                                  .marca = {3, 33},
                                  .estabelecimento = {4, 33},
                                  .rodoviario = {5, 33}},
    .horaLacre = {6, 33},
    .numeroLacre = {6, 89},
    .remetente = {2, 89},
    .consignatario = {3, 89},
    .embarcador = {4, 89},
    .destino = {5, 89},
    .vias = FooterPlace{8, 71},
    .cidade = CityPlace{.lugar = {10, 62},
                        .de = CidadeDe::Empresa,
                        .virgula = true,
                        .largura = 30,
                        .fonte = comp17},
    .data = {.linha = 10, .dia = 94, .mes = 107, .ano = 130},
};

// Weight, quantity and temperature follow kPlanoNaoComestivel (76, 96, 113), so this footer
// belongs with that plan alone. The parties and the seal keep their edible places.
constexpr CompactFooterPlaces kRodapeNaoComestivel{
    .notas = 22,
    .serie = 55,
    .peso = 76,
    .quantidade = 96,
    .temperatura = 113,
    .horaLacre = {6, 33},
    .numeroLacre = {6, 89},
    .remetente = {2, 89},
    .consignatario = {3, 89},
    .embarcador = {4, 89},
    .destino = {5, 89},
    .data = {.linha = 10, .dia = 75, .mes = 103, .ano = 121},
};

}  // namespace

void ImpressaoCertificadoSanitarioCrestvale(TF_CertificadoInspecao& form) {
    CompactPrint print(form);
    // The object that checks the products also runs the print, and the answer picks plan and
    // footer as a pair.
    if (print.CheckProducts()) {
        print.Run(kPlanoComestivel, RodapeCompacto(kRodapeComestivel));
    } else {
        print.Run(kPlanoNaoComestivel, RodapeCompacto(kRodapeNaoComestivel));
    }
}

}  // namespace documents
