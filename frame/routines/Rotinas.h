#pragma once

// Text and date helpers used where text is printed at fixed columns on pre-printed forms,
// and by a few screens. "Blank" means the space character only, never tabs or line breaks.

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace frame {

QString SoNumeros(const QString& texto);
QString TiraBrancosDireita(const QString& texto);
QString TiraBrancosEsquerda(const QString& texto);
QString TiraBrancos(const QString& texto);
// Right-aligns the trimmed text: pads with (largura - length of the untrimmed text) blanks.
QString CompletaEsquerda(const QString& texto, int largura);
QString RepeteCaractere(QChar caractere, int quantidade);
QString RepeteTexto(const QString& texto, int quantidade);
// Widens a text to the width by inserting blanks after the blanks between words.
QString JustificaTexto(const QString& texto, int largura);
// "Janeiro" .. "Dezembro"; the month must be 1 to 12.
QString NomeMes(int mes);

struct PartesDataHora {
    std::uint16_t ano = 0;
    std::uint16_t mes = 0;
    std::uint16_t dia = 0;
    std::uint16_t hora = 0;
    std::uint16_t minuto = 0;
    std::uint16_t segundo = 0;
    std::uint16_t milissegundo = 0;
};
PartesDataHora DecompoeDataHora(const QDateTime& dataHora);

// Rounds to `casas` decimals with halves going to the even neighbour.
double ArredondaCasas(double valor, int casas);
QDateTime PrimeiroDiaMes(const QDateTime& data);

}  // namespace frame
