// The Zanvique-Taluvo transit guide: 12 item lines from line 17 on both sheets, the vehicle's
// own plate (two columns further right on the inedible sheet), the batches of the first row's
// order and product stamped once, today's date when no issue date is typed; on the edible
// sheet the last page's year moves two columns left when the company prints the
// certificate's data.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"

namespace documents {

namespace {

constexpr LargeItems kItens{
    .descricao = 8,
    .peso = 85,
    .quantidade = 106,
    .natureza = 130,
    .observacao = 8,
    .preenchimento = 8,
};

constexpr LargeFooter kRodapeComestivel{
    .notas = {29, 30},
    .serie = {29, 60},
    .peso = {29, 85},
    .quantidade = {29, 106},
    .temperatura = {29, 132},
    .pontoEmbarque = {33, 37},
    .remetente = {33, 107},
    .marca = {35, 37},
    .consignatario = {35, 107},
    .origem = {37, 40},
    .embarcador = {37, 107},
    .transporte = {39, 34},
    .destino = {39, 107},
    .horaLacre = {41, 49},
    .numeroLacre = {41, 107},
    .vias = {43, 85},
    .cidade = {47, 64},
    .dia = {47, 101},
    .mes = {47, 117},
    .ano = {47, 150},
};

constexpr LargeFooter RodapeFinalComestivel() {
    LargeFooter rodape = kRodapeComestivel;
    rodape.anoComDados = Lugar{47, 148};
    return rodape;
}

constexpr LargeFooter RodapeNaoComestivel() {
    LargeFooter rodape = kRodapeComestivel;
    rodape.transporte = {39, 37};
    return rodape;
}

constexpr LargeLayout kGuiaZanviqueTaluvo{
    .comestivel = {.primeiraLinha = 17,
                   .capacidade = 12,
                   .itens = kItens,
                   .rodapes = {.quebraItens = kRodapeComestivel,
                               .quebraFechamento = kRodapeComestivel,
                               .final = RodapeFinalComestivel()}},
    .naoComestivel = {.primeiraLinha = 17,
                      .capacidade = 12,
                      .itens = kItens,
                      .rodapes = MesmoRodape(RodapeNaoComestivel())},
    .marcacao = MarcacaoLotes::UmaVez,
    .dataPadrao = DataPadrao::Hoje,
    .campoPlacas = "PLACA_VEICULO",
};

}  // namespace

void Impressao_Guia_Transito_Zanvique_Taluvo(TF_CertificadoInspecao& form) {
    LargePrint(form, kGuiaZanviqueTaluvo).Run();
}

}  // namespace documents
