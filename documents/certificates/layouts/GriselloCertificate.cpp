// The Grisello sanitary certificate: the Zanvique sheets printed four columns further right,
// the items from line 18 (16 lines edible, 14 inedible) and the edible place-and-date line on
// line 49 with columns of its own. The inedible sheet names a fixed shipper for the orders of
// companies 2 and 6; the date is today's unless the company prints the certificate's data;
// the body memo is joined as typed.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"

namespace documents {

namespace {

constexpr EmbarcadorFixo kEmbarcadoresFixos[] = {
    {.codigoEmpresa = 2, .nome = "FRIGORIFICO CALDORIM S/A"},
    {.codigoEmpresa = 6, .nome = "IND. COM. ALIM. MIRTELHO LTDA"},
};

// Columns as printed, the four of the sheet included.
constexpr LargeFooter kRodapeComestivel{
    .notas = {35, 34},
    .serie = {35, 64},
    .peso = {35, 84},
    .quantidade = {35, 107},
    .temperatura = {35, 126},
    .pontoEmbarque = {37, 41},
    .remetente = {37, 110},
    .marca = {39, 41},
    .consignatario = {39, 110},
    .origem = {41, 53},
    .embarcador = {41, 110},
    .transporte = {43, 40},
    .destino = {43, 110},
    .horaLacre = {45, 53},
    .numeroLacre = {45, 110},
    .vias = {47, 103},
    .cidade = {49, 57},
    .dia = {49, 96},
    .mes = {49, 112},
    .ano = {49, 146},
    .data = DataRodape::EmissaoComDados,
};

constexpr LargeFooter kRodapeNaoComestivel{
    .notas = {34, 34},
    .serie = {34, 64},
    .peso = {34, 82},
    .quantidade = {34, 104},
    .temperatura = {34, 124},
    .pontoEmbarque = {36, 41},
    .remetente = {36, 110},
    .marca = {38, 41},
    .consignatario = {38, 110},
    .origem = {40, 53},
    .embarcador = {40, 110},
    .transporte = {42, 40},
    .destino = {42, 110},
    .horaLacre = {45, 53},
    .numeroLacre = {45, 110},
    .vias = {47, 99},
    .cidade = {49, 66},
    .dia = {49, 105},
    .mes = {49, 119},
    .ano = {49, 154},
    .data = DataRodape::EmissaoComDados,
};

constexpr LargeLayout kGrisello{
    .comestivel = {.primeiraLinha = 18,
                   .capacidade = 16,
                   .itens = {.descricao = 12,
                             .peso = 84,
                             .quantidade = 107,
                             .natureza = 126,
                             .observacao = 12,
                             .preenchimento = 12},
                   .rodapes = MesmoRodape(kRodapeComestivel)},
    .naoComestivel = {.primeiraLinha = 18,
                      .capacidade = 14,
                      .itens = {.descricao = 12,
                                .peso = 82,
                                .quantidade = 104,
                                .natureza = 123,
                                .observacao = 12,
                                .preenchimento = 12},
                      .rodapes = MesmoRodape(kRodapeNaoComestivel),
                      .embarcadoresFixos = kEmbarcadoresFixos},
    .comentarioCursor = "/*PRG# 8159*/",
    .memoSemAparar = true,
};

}  // namespace

void Impressao_Certificado_Sanitario_Grisello(TF_CertificadoInspecao& form) {
    LargePrint(form, kGrisello).Run();
}

}  // namespace documents
