// The Zanvique-Iskaro sanitary certificate: 16 item lines from line 20 on both sheets; the
// consignee cut to 36 characters ("DIVERSOS" whole), "XXXXXX" for no seal time, a two-digit
// year, today's date when no issue date is typed. "DIVERSOS", the report's consignee and
// destination and the seal number move three columns right in some footers.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"

namespace documents {

namespace {

constexpr LargeItems kItens{
    .descricao = 8,
    .peso = 77,
    .quantidade = 100,
    .natureza = 130,
    .observacao = 8,
    .preenchimento = 8,
};

constexpr LargeFooter kRodape{
    .notas = {38, 30},
    .serie = {38, 60},
    .peso = {38, 77},
    .quantidade = {38, 100},
    .temperatura = {38, 132},
    .pontoEmbarque = {40, 37},
    .remetente = {40, 110},
    .marca = {42, 37},
    .consignatario = {.linha = 42, .coluna = 112, .colunaDigitado = 112},
    .origem = {44, 40},
    .embarcador = {44, 112},
    .transporte = {46, 34},
    .destino = {.linha = 46, .coluna = 112, .colunaDigitado = 112},
    .horaLacre = {48, 49},
    .numeroLacre = {48, 112},
    .vias = {50, 90},
    .cidade = {53, 64},
    .dia = {53, 101},
    .mes = {53, 117},
    .ano = {53, 150},
};

// The columns that depend on the footer: "DIVERSOS" or the report's consignee, "DIVERSOS" or
// the report's destination, the seal number.
struct ColunasDoRodape {
    int consignatario;
    int destino;
    int numeroLacre;
};

constexpr LargeFooter Rodape(int colunaTemperatura, int colunaCidade, ColunasDoRodape colunas) {
    LargeFooter rodape = kRodape;
    rodape.temperatura.coluna = colunaTemperatura;
    rodape.cidade.coluna = colunaCidade;
    rodape.consignatario.coluna = colunas.consignatario;
    rodape.destino.coluna = colunas.destino;
    rodape.numeroLacre.coluna = colunas.numeroLacre;
    return rodape;
}

constexpr LargeFooters kRodapesComestivel{
    .quebraItens = Rodape(132, 64, {.consignatario = 112, .destino = 112, .numeroLacre = 112}),
    .quebraFechamento = Rodape(132, 64, {.consignatario = 112, .destino = 112, .numeroLacre = 112}),
    .final = Rodape(132, 64, {.consignatario = 112, .destino = 115, .numeroLacre = 115}),
};

constexpr LargeFooters kRodapesNaoComestivel{
    .quebraItens = Rodape(130, 62, {.consignatario = 112, .destino = 112, .numeroLacre = 115}),
    .quebraFechamento = Rodape(130, 62, {.consignatario = 112, .destino = 112, .numeroLacre = 112}),
    .final = Rodape(130, 62, {.consignatario = 115, .destino = 112, .numeroLacre = 112}),
};

constexpr LargeLayout kZanviqueIskaro{
    .comestivel = {.primeiraLinha = 20,
                   .capacidade = 16,
                   .itens = kItens,
                   .rodapes = kRodapesComestivel},
    .naoComestivel = {.primeiraLinha = 20,
                      .capacidade = 16,
                      .itens = kItens,
                      .rodapes = kRodapesNaoComestivel},
    .comentarioCursor = "/*PRG# 6111*/",
    .dataPadrao = DataPadrao::Hoje,
    .larguraConsignatario = 36,
    .semHoraLacre = "XXXXXX",
    .formaAno = FormaAno::DoisDigitos,
};

}  // namespace

void Impressao_Certificado_Sanitario_Zanvique_Iskaro(TF_CertificadoInspecao& form) {
    LargePrint(form, kZanviqueIskaro).Run();
}

}  // namespace documents
