/*
 * Turns numbers, dates and free text into the strings the layouts print. The numeric helpers
 * format first and then fill on the left to a given width, so columns line up on the right. The
 * functions keep no state of their own, but FormataHora follows the shared format settings.
 */
#include "documents/certificates/CertificateTexts.h"

#include "frame/routines/Rotinas.h"
#include "platform/core/FormatDateTime.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"

#include <QStringList>

namespace documents {

using platform::core::FormatDateTime;
using platform::core::FormatFloat;
using platform::core::TDateTime;

// The mask gives three decimals and thousands grouping before the filling, so `largura` must also
// leave room for the separators.
QString FormataPeso(double peso, int largura) {
    return frame::CompletaEsquerda(FormatFloat(QStringLiteral(",0.000"), peso), largura);
}

QString FormataQuantidade(double quantidade, int largura) {
    return frame::CompletaEsquerda(FormatFloat(QStringLiteral(",0.00"), quantidade), largura);
}

QString FormataQuantidadeTresCasas(double quantidade, int largura) {
    return frame::CompletaEsquerda(FormatFloat(QStringLiteral(",0.000"), quantidade), largura);
}

// 3 gives "03" and 12 gives "12".
QString FormataVias(double vias) {
    return FormatFloat(QStringLiteral("00"), vias);
}

QString FormataHora(TDateTime hora) {
    return FormatDateTime(platform::core::DefaultFormatSettings().LongTimeFormat, hora);
}

QString Dia(TDateTime data) {
    return FormatDateTime(QStringLiteral("dd"), data);
}

QString NomeDoMes(TDateTime data) {
    int ano = 0;
    int mes = 0;
    int dia = 0;
    platform::core::DecodeDate(data, ano, mes, dia);
    return frame::NomeMes(mes);
}

QString AnoDoisDigitos(TDateTime data) {
    return FormatDateTime(QStringLiteral("yy"), data);
}

QString AnoQuatroDigitos(TDateTime data) {
    return FormatDateTime(QStringLiteral("yyyy"), data);
}

// Replaces character for character, so the length stays the same: a CR LF pair becomes two blanks.
QString TrocaQuebraDeLinha(const QString& texto) {
    QString resultado = texto;
    const qsizetype n = platform::core::Trim(texto).size();
    for (qsizetype i = 0; i < n && i < resultado.size(); ++i) {
        if (resultado[i] == QChar(13) || resultado[i] == QChar(10)) resultado[i] = QLatin1Char(' ');
    }
    return resultado;
}

// Cuts at fixed positions, not between words, and drops what exceeds `maximo` pieces: 250
// characters with width 100 and maximum 2 give the pieces starting at 0 and 100, and the last 50
// are lost. Pieces are trimmed after the cut, so they may be shorter than `largura`. `largura`
// must be positive for the start to advance. A trimmed text of one character or none gives no
// pieces.
QStringList PecasDaObservacao(const QString& texto, int largura, int maximo) {
    const QString aparado = platform::core::Trim(texto);
    QStringList pecas;
    if (aparado.size() <= 1) return pecas;
    for (qsizetype inicio = 0; inicio < aparado.size() && pecas.size() < maximo;
         inicio += largura) {
        pecas << TrocaQuebraDeLinha(platform::core::Trim(aparado.mid(inicio, largura)));
    }
    return pecas;
}

// Cutting first keeps the fill count from going negative: for width 5 and '*', "ABC" gives "ABC**"
// and "ABCDEFG" gives "ABCDE".
QString PreencheAte(const QString& texto, int largura, QChar enchimento) {
    QString parte = texto.left(largura);
    return parte + QString(largura - parte.size(), enchimento);
}

}  // namespace documents
