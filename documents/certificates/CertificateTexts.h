#pragma once

// Number, date and text forms shared by the certificate and transit-guide layouts.

#include "frame/global/SqlText.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <QStringList>

namespace documents {

// Weights: ",0.000" right-aligned to the width (CompletaEsquerda).
QString FormataPeso(double peso, int largura = 15);
// Quantities: ",0.00" right-aligned to the width.
QString FormataQuantidade(double quantidade, int largura = 9);
// A quantity in the weight form, as some footers print their quantity totals.
QString FormataQuantidadeTresCasas(double quantidade, int largura = 9);
// The number of copies: "00".
QString FormataVias(double vias);
// A time in the workstation's long time format ("hh:nn:ss").
QString FormataHora(platform::core::TDateTime hora);

// Parts of the city-and-date line.
QString Dia(platform::core::TDateTime data);               // "DD"
QString NomeDoMes(platform::core::TDateTime data);         // "Janeiro" .. "Dezembro"
QString AnoDoisDigitos(platform::core::TDateTime data);    // "YY"
QString AnoQuatroDigitos(platform::core::TDateTime data);  // "YYYY"

// Each line of the text trimmed and followed by one blank, the whole trimmed.
using frame::JuntaLinhas;

// Each carriage return and line feed among the first n characters replaced by one blank, n
// being the length of the text without leading and trailing blanks and control characters;
// the length is unchanged.
QString TrocaQuebraDeLinha(const QString& texto);

// An observation printed in pieces of `largura` from the start of its trimmed text, at most
// `maximo` of them, each trimmed and with its line breaks as blanks; none for a text of one
// character or less. Text past the last piece is not printed.
QStringList PecasDaObservacao(const QString& texto, int largura, int maximo);

// The first `largura` characters of the text, filled with `enchimento` up to `largura`.
QString PreencheAte(const QString& texto, int largura, QChar enchimento);

}  // namespace documents
