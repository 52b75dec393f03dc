/*
 * Holds compile-time print positions for LargePrint, which takes one of the two sheets according
 * to the edibility query. Each sheet joins its item area, its item columns and one footer, and the
 * footer must start below the last item line.
 */
#pragma once

// The two sheets of the Zanvique sanitary certificate, the template of the family; the
// Zanvique-Dallivo certificate and guide print on its edible sheet.

#include "documents/certificates/large/LargeLayout.h"

namespace documents {

// Weight and quantity use columns 80 and 103, the same as in the item columns below, so the page
// sums stand under their figures. Move both together.
inline constexpr LargeFooter kRodapeZanviqueComestivel{
    .notas = {35, 30},
    .serie = {35, 60},
    .peso = {35, 80},
    .quantidade = {35, 103},
    .temperatura = {35, 122},
    .pontoEmbarque = {37, 37},
    .remetente = {37, 106},
    .marca = {39, 37},
    .consignatario = {39, 106},
    .origem = {41, 49},
    .embarcador = {41, 106},
    .transporte = {43, 36},
    .destino = {43, 106},
    .horaLacre = {45, 49},
    .numeroLacre = {45, 106},
    .vias = {47, 99},
    .cidade = {50, 64},
    .dia = {50, 101},
    .mes = {50, 115},
    .ano = {50, 150},
};

inline constexpr LargeItems kItensZanviqueComestivel{
    .descricao = 8,
    .peso = 80,
    .quantidade = 103,
    .natureza = 122,
    .observacao = 8,
    .preenchimento = 8,
};

inline constexpr LargeSheet kZanviqueComestivel{
    .primeiraLinha = 16,
    .capacidade = 18,
    .itens = kItensZanviqueComestivel,
    .rodapes = MesmoRodape(kRodapeZanviqueComestivel),
};

inline constexpr LargeSheet kZanviqueNaoComestivel{
    .primeiraLinha = 19,
    .capacidade = 14,
    .itens = {.descricao = 8,
              .peso = 78,
              .quantidade = 100,
              .natureza = 119,
              .observacao = 8,
              .preenchimento = 8},
    .rodapes = MesmoRodape({
        .notas = {34, 30},
        .serie = {34, 60},
        .peso = {34, 78},
        .quantidade = {34, 100},
        .temperatura = {34, 120},
        .pontoEmbarque = {36, 37},
        .remetente = {36, 106},
        .marca = {38, 37},
        .consignatario = {38, 106},
        .origem = {40, 49},
        .embarcador = {40, 106},
        .transporte = {42, 36},
        .destino = {42, 106},
        .horaLacre = {45, 49},
        .numeroLacre = {45, 106},
        .vias = {47, 95},
        .cidade = {49, 62},
        .dia = {49, 101},
        .mes = {49, 115},
        .ano = {49, 150},
    }),
};

}  // namespace documents
