// The Solvante transit guide: a form of 48 lines at eight lines per inch, which it sets on
// RDprint1 before anything else and leaves there; one sheet of 14 item lines from line 17 for
// edible and inedible products; observation and filler lines of 131 characters; the batches
// of the first row's order and product stamped once; the report's issue date when none is
// typed. The place-and-date line prints on line 49, past the page's 48 lines.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"

namespace documents {

namespace {

constexpr LargeSheet kFolha{
    .primeiraLinha = 17,
    .capacidade = 14,
    .itens = {.descricao = 1,
              .peso = 68,
              .quantidade = 86,
              .natureza = 108,
              .observacao = 1,
              .preenchimento = 1},
    .rodapes = MesmoRodape({
        .notas = {33, 18},
        .serie = {33, 41},
        .peso = {33, 68},
        .quantidade = {33, 86},
        .temperatura = {33, 115},
        .pontoEmbarque = {36, 22},
        .remetente = {36, 83},
        .marca = {38, 22},
        .consignatario = {38, 83},
        .origem = {40, 32},
        .embarcador = {40, 83},
        .transporte = {42, 25},
        .destino = {42, 83},
        .horaLacre = {44, 42},
        .numeroLacre = {44, 83},
        .vias = {46, 81},
        .cidade = {49, 33},
        .dia = {49, 73},
        .mes = {49, 83},
        .ano = {49, 123},
    }),
};

constexpr LargeLayout kGuiaSolvante{
    .comestivel = kFolha,
    .naoComestivel = kFolha,
    .marcacao = MarcacaoLotes::UmaVez,
    .geometria = Geometria{.momento = Geometria::Momento::AntesDaConsulta,
                           .lpp = orvek::TTamanhoLPP::Oito,
                           .linhas = 48,
                           .colunas = 136,
                           .fonte = orvek::TFonteTamanhoPadrao::S17cpp},
    .larguraObservacao = 131,
};

}  // namespace

void Impressao_Guia_Transito_Solvante(TF_CertificadoInspecao& form) {
    LargePrint(form, kGuiaSolvante).Run();
}

}  // namespace documents
