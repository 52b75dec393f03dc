// The Velmora sanitary certificate: a sheet of 57 lines of 155 columns at eight lines and 20
// characters per inch, which it sets on RDprint1 once a product is found and leaves there;
// items from line 20 (16 lines) on the edible sheet and from line 24 (11 lines) on the
// inedible one. The sender is the plant's own name, the origin never takes the typed "SIF",
// the transport shows the vehicle's own plate, the page-break footers of the edible sheet
// date today unless the company prints the certificate's data, and the body memo is joined
// as typed. Item, observation and filler lines keep the Zanvique certificate's columns.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"
#include "documents/certificates/large/ZanviqueSheets.h"

namespace documents {

namespace {

constexpr LargeFooter kRodapeComestivel{
    .notas = {37, 30},
    .serie = {37, 60},
    .peso = {37, 80},
    .quantidade = {37, 103},
    .temperatura = {37, 122},
    .pontoEmbarque = {40, 37},
    .remetente = {40, 106},
    .marca = {41, 37},
    .consignatario = {41, 110},
    .origem = {43, 49},
    .embarcador = {43, 110},
    .transporte = {44, 36},
    .destino = {44, 106},
    .horaLacre = {44, 49},
    .numeroLacre = {45, 106},
    .vias = {47, 88},
    .cidade = {53, 64},
    .dia = {53, 101},
    .mes = {53, 115},
    .ano = {53, 150},
};

// The edible sheet's page-break footers date as the company's print parameter says.
constexpr LargeFooter RodapeQuebraComestivel() {
    LargeFooter rodape = kRodapeComestivel;
    rodape.data = DataRodape::EmissaoComDados;
    return rodape;
}

// The inedible sheet's temperature shares line 39 with its embarkation point and sender.
constexpr LargeFooter kRodapeNaoComestivel{
    .notas = {36, 30},
    .serie = {36, 60},
    .peso = {36, 78},
    .quantidade = {36, 100},
    .temperatura = {39, 120},
    .pontoEmbarque = {39, 37},
    .remetente = {39, 106},
    .marca = {41, 37},
    .consignatario = {41, 106},
    .origem = {43, 49},
    .embarcador = {43, 106},
    .transporte = {45, 36},
    .destino = {45, 106},
    .horaLacre = {45, 49},
    .numeroLacre = {47, 110},
    .vias = {50, 88},
    .cidade = {53, 52},
    .dia = {53, 86},
    .mes = {53, 105},
    .ano = {53, 140},
};

constexpr LargeLayout kVelmora{
    .comestivel = {.primeiraLinha = 20,
                   .capacidade = 16,
                   .itens = kZanviqueComestivel.itens,
                   .rodapes = {.quebraItens = RodapeQuebraComestivel(),
                               .quebraFechamento = RodapeQuebraComestivel(),
                               .final = kRodapeComestivel}},
    .naoComestivel = {.primeiraLinha = 24,
                      .capacidade = 11,
                      .itens = kZanviqueNaoComestivel.itens,
                      .rodapes = MesmoRodape(kRodapeNaoComestivel)},
    .comentarioCursor = "/*PRG# 8165*/",
    .geometria = Geometria{.momento = Geometria::Momento::DepoisDaConsulta,
                           .lpp = orvek::TTamanhoLPP::Oito,
                           .linhas = 57,
                           .colunas = 155,
                           .fonte = orvek::TFonteTamanhoPadrao::S20cpp},
    .campoPlacas = "PLACA_VEICULO",
    .memoSemAparar = true,
    .remetenteFixo = "FRIGORIFICO VELMORA LTDA",
    .origemComSifDigitado = false,
};

}  // namespace

void Impressao_Certificado_Sanitario_Velmora(TF_CertificadoInspecao& form) {
    LargePrint(form, kVelmora).Run();
}

}  // namespace documents
