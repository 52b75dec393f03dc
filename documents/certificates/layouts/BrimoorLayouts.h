#pragma once

// What the Brimoor certificate and guide share: the tall form's footer at fixed lines (line 38
// to the city and date on line 51) and the page of both, which differ only where the guide's
// item area ends and where it prints "CONTINUA...".

#include "documents/certificates/CompactFooter.h"

namespace documents::brimoor {

// Items from line 15 with their dates under them when asked; the observation (Memo1) and its
// fill lines of 150 characters run to line 36; the footer from line 38.
inline constexpr CompactPlan kPagina{
    .primeiraLinha = 15,
    .linhasItens = 22,
    .linhaRodape = 38,
    .colunaDescricao = 7,
    .colunaPeso = 93,
    .colunaQuantidade = 113,
    .colunaNatureza = 130,
    .colunaContinua = 135,
    .larguraObservacao = 150,
    .colunaObservacao = 7,
    .primeiraLinhaCompleta = true,
    .larguraQuantidade = 12,
    .continuaItens = LinhaContinua::UltimoTexto,
    .continuaObservacao = LinhaContinua::FimObservacao,
    .observacao = ObservacaoDe::Memo,
    .fimObservacao = 37,
    .larguraValidade = 150,
};

// No quantity total.
inline constexpr CompactFooterPlaces kRodape{
    .notas = 20,
    .serie = 78,
    .peso = 93,
    .quantidade = std::nullopt,
    .temperatura = 130,
    .transporte = TransportPlaces{.pontoEmbarque = {3, 29},
                                  .marca = {4, 28},
                                  .estabelecimento = {5, 35},
                                  .rodoviario = {6, 28},
                                  .transporte = TextoTransporte::MeioTransporte,
                                  .estabelecimentoSoForaMetodoC = true},
    .horaLacre = {7, 43},
    .numeroLacre = {8, 25},
    .remetente = {3, 96},
    .consignatario = {4, 98},
    .embarcador = {5, 95},
    .destino = {6, 93},
    .vias = FooterPlace{9, 94},
    .viasSoAcimaDeZero = true,
    .cidade = CityPlace{.lugar = {13, 67},
                        .de = CidadeDe::Relatorio,
                        .virgula = false,
                        .largura = 24,
                        .fonte = normal},
    .data = {.linha = 13, .dia = 115, .mes = 124, .ano = 152},
    .ano = FormaAno::QuatroDigitos,
};

}  // namespace documents::brimoor
