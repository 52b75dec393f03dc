// The Zanvique-Taluvo sanitary certificate: one sheet of 12 item lines from line 17 for edible
// and inedible products, apart from the place's column; the vehicle's own plate; today's date
// when no issue date is typed.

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
    .remetente = {33, 106},
    .marca = {35, 37},
    .consignatario = {35, 106},
    .origem = {37, 40},
    .embarcador = {37, 106},
    .transporte = {39, 34},
    .destino = {39, 106},
    .horaLacre = {41, 49},
    .numeroLacre = {41, 106},
    .vias = {43, 85},
    .cidade = {47, 64},
    .dia = {47, 101},
    .mes = {47, 117},
    .ano = {47, 150},
};

// The inedible sheet's place is two columns further left.
constexpr LargeFooter RodapeNaoComestivel() {
    LargeFooter rodape = kRodapeComestivel;
    rodape.cidade = {47, 62};
    return rodape;
}

constexpr LargeLayout kZanviqueTaluvo{
    .comestivel = {.primeiraLinha = 17,
                   .capacidade = 12,
                   .itens = kItens,
                   .rodapes = MesmoRodape(kRodapeComestivel)},
    .naoComestivel = {.primeiraLinha = 17,
                      .capacidade = 12,
                      .itens = kItens,
                      .rodapes = MesmoRodape(RodapeNaoComestivel())},
    .comentarioCursor = "/*PRG# 6111*/",
    .dataPadrao = DataPadrao::Hoje,
    .campoPlacas = "PLACA_VEICULO",
};

}  // namespace

void Impressao_Certificado_Sanitario_Zanvique_Taluvo(TF_CertificadoInspecao& form) {
    LargePrint(form, kZanviqueTaluvo).Run();
}

}  // namespace documents
