// The Zanvique transit guide: items from line 17 (18 lines edible, 17 inedible), the batches
// of the first row's order and product stamped once, today's date when no issue date is
// typed; on the edible sheet the last page's year moves two columns left when the company
// prints the certificate's data.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"

namespace documents {

namespace {

constexpr LargeItems kItens{
    .descricao = 8,
    .peso = 80,
    .quantidade = 103,
    .natureza = 122,
    .observacao = 8,
    .preenchimento = 8,
};

constexpr LargeFooter kRodapeComestivel{
    .notas = {36, 30},
    .serie = {36, 60},
    .peso = {36, 80},
    .quantidade = {36, 103},
    .temperatura = {36, 122},
    .pontoEmbarque = {38, 37},
    .remetente = {38, 107},
    .marca = {40, 37},
    .consignatario = {40, 107},
    .origem = {42, 49},
    .embarcador = {42, 107},
    .transporte = {44, 37},
    .destino = {44, 107},
    .horaLacre = {47, 49},
    .numeroLacre = {47, 107},
    .vias = {49, 104},
    .cidade = {51, 64},
    .dia = {51, 101},
    .mes = {51, 115},
    .ano = {51, 150},
};

constexpr LargeFooter RodapeFinalComestivel() {
    LargeFooter rodape = kRodapeComestivel;
    rodape.anoComDados = Lugar{51, 148};
    return rodape;
}

constexpr LargeFooter kRodapeNaoComestivel{
    .notas = {35, 30},
    .serie = {35, 60},
    .peso = {35, 80},
    .quantidade = {35, 103},
    .temperatura = {35, 122},
    .pontoEmbarque = {37, 37},
    .remetente = {37, 107},
    .marca = {39, 37},
    .consignatario = {39, 107},
    .origem = {42, 49},
    .embarcador = {42, 107},
    .transporte = {44, 36},
    .destino = {44, 107},
    .horaLacre = {46, 49},
    .numeroLacre = {46, 107},
    .vias = {48, 104},
    .cidade = {50, 64},
    .dia = {50, 101},
    .mes = {50, 115},
    .ano = {50, 150},
};

constexpr LargeLayout kGuiaZanvique{
    .comestivel = {.primeiraLinha = 17,
                   .capacidade = 18,
                   .itens = kItens,
                   .rodapes = {.quebraItens = kRodapeComestivel,
                               .quebraFechamento = kRodapeComestivel,
                               .final = RodapeFinalComestivel()}},
    .naoComestivel = {.primeiraLinha = 17,
                      .capacidade = 17,
                      .itens = kItens,
                      .rodapes = MesmoRodape(kRodapeNaoComestivel)},
    .marcacao = MarcacaoLotes::UmaVez,
    .dataPadrao = DataPadrao::Hoje,
};

}  // namespace

void Impressao_Guia_Transito_Zanvique(TF_CertificadoInspecao& form) {
    LargePrint(form, kGuiaZanvique).Run();
}

}  // namespace documents
