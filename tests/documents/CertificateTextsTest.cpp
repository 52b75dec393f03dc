// The number, date and text forms the certificate layouts print with.

#include "documents/certificates/CertificateTexts.h"
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace documents {
namespace {

// Gives UTF-8 bytes, so that accented results such as "Março" compare with plain literals.
std::string S(const QString& text) {
    return text.toStdString();
}

// The padding is part of the result: weights fill 15 places with three decimals, quantities 9
// places with two or three. 1234567 needs 12 places and pushes past its column.
TEST(CertificateTextsTest, NumberForms) {
    EXPECT_EQ(S(FormataPeso(1234.5)), "      1.234,500");
    EXPECT_EQ(S(FormataPeso(0)), "          0,000");
    EXPECT_EQ(S(FormataQuantidade(1234.5)), " 1.234,50");
    // A quantity wider than its place is not cut.
    EXPECT_EQ(S(FormataQuantidade(1234567.0)), "1.234.567,00");
    EXPECT_EQ(S(FormataQuantidadeTresCasas(40)), "   40,000");
    EXPECT_EQ(S(FormataVias(3)), "03");
    EXPECT_EQ(S(FormataVias(12)), "12");
    EXPECT_EQ(S(FormataHora(platform::core::EncodeTime(6, 5, 0, 0))), "06:05:00");
}

TEST(CertificateTextsTest, DateParts) {
    const double data = platform::core::EncodeDate(2031, 3, 7);
    EXPECT_EQ(S(Dia(data)), "07");
    EXPECT_EQ(S(NomeDoMes(data)), "Março");
    EXPECT_EQ(S(AnoDoisDigitos(data)), "31");
    EXPECT_EQ(S(AnoQuatroDigitos(data)), "2031");
}

// Lines are trimmed one by one and joined with a single blank. An empty line still counts as a
// line, so "A\r\n\r\nB" keeps two blanks, and blanks inside a line stay as they are.
TEST(CertificateTextsTest, JuntaLinhas) {
    struct Case {
        QString texto;
        QString esperado;
    };
    const std::vector<Case> cases = {
        {QString(), QString()},
        {QStringLiteral("  A  "), QStringLiteral("A")},
        {QStringLiteral("A\r\n  B \r\nC"), QStringLiteral("A B C")},
        {QStringLiteral("A\nB"), QStringLiteral("A B")},
        {QStringLiteral("A\r\n\r\nB"), QStringLiteral("A  B")},
        {QStringLiteral("A  B"), QStringLiteral("A  B")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(S(c.texto));
        EXPECT_EQ(S(JuntaLinhas(c.texto)), S(c.esperado));
    }
}

// Replaces character by character, so "\r\n" becomes two blanks where JuntaLinhas would leave one.
TEST(CertificateTextsTest, TrocaQuebraDeLinha) {
    EXPECT_EQ(S(TrocaQuebraDeLinha(QStringLiteral("A\r\nB"))), "A  B");
    EXPECT_EQ(S(TrocaQuebraDeLinha(QStringLiteral("ABC"))), "ABC");
    // Only the first n characters are examined, n the trimmed length: a trailing line break
    // of an untrimmed text stays.
    const QString comQuebraNoFim = QStringLiteral("A\nB\r\n");
    // The text has 5 characters, 3 once trimmed: the break at index 1 is replaced, those at 3 and
    // 4 are not reached.
    EXPECT_EQ(TrocaQuebraDeLinha(comQuebraNoFim), QStringLiteral("A B\r\n"));
    EXPECT_EQ(TrocaQuebraDeLinha(comQuebraNoFim).size(), comQuebraNoFim.size());
}

// The result has exactly the asked length, whether filled or cut.
TEST(CertificateTextsTest, PreencheAte) {
    EXPECT_EQ(S(PreencheAte(QStringLiteral("OBS"), 6, QLatin1Char('*'))), "OBS***");
    EXPECT_EQ(S(PreencheAte(QStringLiteral("ABCDEFGH"), 6, QLatin1Char('*'))), "ABCDEF");
    EXPECT_EQ(S(PreencheAte(QString(), 3, QLatin1Char('*'))), "***");
}

}  // namespace
}  // namespace documents
