/*
 * Independent helpers for fixed-width text and for dates and rounding, without shared state. The
 * text functions return new strings and count width in QChar units, not in printed width.
 */
#include "frame/routines/Rotinas.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace frame {

namespace {
constexpr QChar kBlank = QLatin1Char(' ');
}

QString SoNumeros(const QString& texto) {
    QString digitos;
    for (QChar c : texto) {
        // Only the ASCII digits pass; digits of other scripts are dropped, which QChar::isDigit
        // would let through.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos.append(c);
    }
    return digitos;
}

QString TiraBrancosDireita(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == kBlank) --fim;
    return texto.left(fim);
}

QString TiraBrancosEsquerda(const QString& texto) {
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == kBlank) ++inicio;
    return texto.mid(inicio);
}

QString TiraBrancos(const QString& texto) {
    return TiraBrancosEsquerda(TiraBrancosDireita(texto));
}

QString CompletaEsquerda(const QString& texto, int largura) {
    // "ab" at width 5 gets three blanks in front; a text longer than the width gets none and is
    // not cut.
    const qsizetype brancos = largura - texto.size();
    return QString(brancos > 0 ? brancos : 0, kBlank) + TiraBrancos(texto);
}

QString RepeteCaractere(QChar caractere, int quantidade) {
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString RepeteTexto(const QString& texto, int quantidade) {
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString JustificaTexto(const QString& texto, int largura) {
    const qsizetype tamanho = texto.size();
    // A text that fills the width is cut to it, while a shorter one without a blank comes back
    // unwidened, as it has no gap to stretch.
    if (tamanho >= largura) return texto.left(largura);
    if (!texto.contains(kBlank)) return texto;

    QString resultado = texto;
    qsizetype posicao = 0;  // 0-based running position
    // Each pass adds one blank and moves past it, so gaps widen from left to right: "a b c" at
    // width 7 becomes "a  b c", then "a  b  c".
    for (qsizetype faltam = largura - tamanho; faltam > 0; --faltam) {
        const qsizetype achado = resultado.mid(posicao, tamanho).indexOf(kBlank);
        if (achado >= 0) {
            resultado.insert(posicao + achado + 1, kBlank);
            posicao += achado + 2;
        } else {
            // No gap is left ahead and the scan does not start over, so the remaining blanks all
            // go in at this point: "a b" at width 6 puts its three extra blanks into the one gap.
            resultado.insert(posicao, kBlank);
            posicao += 1;
        }
    }
    return resultado;
}

QString NomeMes(int mes) {
    static const std::array<const char16_t*, 12> nomes = {
        u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
        u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    // Checked before the table is indexed; month 1 is entry 0.
    if (mes < 1 || mes > 12) throw std::out_of_range("NomeMes: month must be 1 to 12");
    return QString::fromUtf16(nomes[static_cast<std::size_t>(mes - 1)]);
}

PartesDataHora DecompoeDataHora(const QDateTime& dataHora) {
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
    // The values fill the struct by position, so their order must follow the fields of
    // PartesDataHora.
    return {u16(d.year()),   u16(d.month()),  u16(d.day()),  u16(t.hour()),
            u16(t.minute()), u16(t.second()), u16(t.msec())};
}

double ArredondaCasas(double valor, int casas) {
    // With two decimals 0.125 scales to 12.5, rounds to the even 12 and gives 0.12.
    const long double escala = std::pow(10.0L, casas);
    // nearbyintl follows the current rounding mode, which is round-half-to-even by default.
    return static_cast<double>(std::nearbyintl(static_cast<long double>(valor) * escala) / escala);
}

QDateTime PrimeiroDiaMes(const QDateTime& data) {
    const QDate d = data.date();
    // The result is midnight in local time; the time zone of `data` is not carried over.
    return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
}

}  // namespace frame
