#pragma once

// Footers given as a grid of places: each cell names the line, the column, which of the
// footer's texts goes there and its font. A layout composes the texts of one footer and prints
// them through the grid of its pre-printed form; a text left empty leaves its place blank.

#include "documents/certificates/LayoutWriter.h"

#include <QString>

#include <span>

namespace documents {

// The texts a footer can hold; each layout fills those its form has.
struct FooterTexts {
    QString notas;
    QString serie;
    QString peso;
    QString quantidade;
    QString temperatura;
    QString pontoEmbarque;
    QString remetente;
    QString carimbo;
    QString firma;     // a firm name a form prints in its footer
    QString inspecao;  // the plant's inspection number as a form prints it
    QString consignatario;
    QString estabelecimento;
    QString embarcador;
    QString meioTransporte;
    QString destino;
    QString destinoDiversos;  // "DIVERSOS" where a form prints it apart from the destination
    QString horaLacre;
    QString lacre;
    QString vias;
    QString cidade;
    QString dia;
    QString mes;
    QString ano;
};

struct FooterCell {
    int linha;
    int coluna;
    QString FooterTexts::*texto;
    orvek::TFonte fonte = comp17;
};

// Prints every cell whose text is not empty.
void ImprimeGrade(LayoutWriter& writer, std::span<const FooterCell> grade,
                  const FooterTexts& textos);

// The day ("DD"), month name and year ("YY" or "YYYY") of a date into the texts.
void TextosData(FooterTexts& textos, platform::core::TDateTime data, FormaAno ano);

// The footer of the sanitary certificate form of lines 24 to 34 (the Ombrino, standalone
// Ombrino and Tirrano certificates): totals on line 24, the parties and transport from line 26
// on column 86, copies on line 31, the date on line 34.
inline constexpr FooterCell kGradeRodapeCertificado[] = {
    {.linha = 24, .coluna = 22, .texto = &FooterTexts::notas},
    {.linha = 24, .coluna = 52, .texto = &FooterTexts::serie},
    {.linha = 24, .coluna = 76, .texto = &FooterTexts::peso},
    {.linha = 24, .coluna = 97, .texto = &FooterTexts::quantidade},
    {.linha = 24, .coluna = 116, .texto = &FooterTexts::temperatura},
    {.linha = 26, .coluna = 86, .texto = &FooterTexts::remetente},
    {.linha = 27, .coluna = 86, .texto = &FooterTexts::consignatario},
    {.linha = 28, .coluna = 36, .texto = &FooterTexts::estabelecimento},
    {.linha = 28, .coluna = 86, .texto = &FooterTexts::embarcador},
    {.linha = 29, .coluna = 29, .texto = &FooterTexts::meioTransporte},
    {.linha = 29, .coluna = 86, .texto = &FooterTexts::destino},
    {.linha = 30, .coluna = 30, .texto = &FooterTexts::horaLacre},
    {.linha = 30, .coluna = 86, .texto = &FooterTexts::lacre},
    {.linha = 31, .coluna = 61, .texto = &FooterTexts::vias},
    {.linha = 34, .coluna = 76, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 34, .coluna = 86, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 34, .coluna = 126, .texto = &FooterTexts::ano, .fonte = normal},
};

// The footer of the transit guide form of lines 27 to 39 (the Ombrino and standalone Ombrino
// guides): totals on line 27, the parties and transport from line 29 on columns 84 and 86,
// copies on line 37, city and date on line 39.
inline constexpr FooterCell kGradeRodapeGuia[] = {
    {.linha = 27, .coluna = 18, .texto = &FooterTexts::notas},
    {.linha = 27, .coluna = 58, .texto = &FooterTexts::serie},
    {.linha = 27, .coluna = 76, .texto = &FooterTexts::peso},
    {.linha = 27, .coluna = 96, .texto = &FooterTexts::quantidade},
    {.linha = 27, .coluna = 122, .texto = &FooterTexts::temperatura},
    {.linha = 29, .coluna = 28, .texto = &FooterTexts::pontoEmbarque},
    {.linha = 29, .coluna = 84, .texto = &FooterTexts::remetente},
    {.linha = 31, .coluna = 28, .texto = &FooterTexts::carimbo},
    {.linha = 31, .coluna = 84, .texto = &FooterTexts::consignatario},
    {.linha = 32, .coluna = 35, .texto = &FooterTexts::estabelecimento},
    {.linha = 32, .coluna = 86, .texto = &FooterTexts::embarcador},
    {.linha = 34, .coluna = 33, .texto = &FooterTexts::meioTransporte},
    {.linha = 34, .coluna = 84, .texto = &FooterTexts::destino},
    {.linha = 34, .coluna = 86, .texto = &FooterTexts::destinoDiversos},
    {.linha = 35, .coluna = 35, .texto = &FooterTexts::horaLacre},
    {.linha = 35, .coluna = 84, .texto = &FooterTexts::lacre},
    {.linha = 37, .coluna = 74, .texto = &FooterTexts::vias},
    {.linha = 39, .coluna = 72, .texto = &FooterTexts::cidade},
    {.linha = 39, .coluna = 98, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 39, .coluna = 110, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 39, .coluna = 128, .texto = &FooterTexts::ano, .fonte = normal},
};

// "CARIMBO OFICIAL", the guide's place for the inspector's stamp.
inline constexpr const char* kCarimboOficial = "CARIMBO OFICIAL";

}  // namespace documents
