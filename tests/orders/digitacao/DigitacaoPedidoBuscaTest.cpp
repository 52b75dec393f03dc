// How the search composes its conditions, case by case: periods on fixed days, each field's
// condition and marker, every operator with a quote in the text, the situation lists.
#include "orders/digitacao/DigitacaoPedidoBusca.h"

#include <gtest/gtest.h>

namespace orders::digitacao {
namespace {

// One row of the period table. Passing `hoje` in, rather than reading the clock, keeps the
// expected days valid on whatever day the tests run; `inicio` and `fim` are both part of the
// period.
struct PeriodoCase {
    int indice;
    QDate hoje;
    QDate inicio;
    QDate fim;
};

// Weeks run from Monday to Sunday here. On Sunday 10 March, index 2 gives 4 to 10 March, so Sunday
// closes its week instead of opening the next one, and index 3 still gives 26 February to 3 March,
// exactly as it does on Monday the 4th.
TEST(DigitacaoPedidoBusca, PeriodsOnAMondayAndOnTheFirstOfMarchOfALeapYear) {
    const QDate segunda(2024, 3, 4);   // a Monday
    const QDate primeiro(2024, 3, 1);  // a Friday, 2024 is a leap year
    const QDate domingo(2024, 3, 10);
    // Passed in on every call, but only index 6 may return them. They match no computed period in
    // the table, so a computed index that leaked them would fail.
    const QDate livre1(2023, 12, 24), livre2(2024, 1, 2);
    const PeriodoCase casos[] = {
        {0, segunda, segunda, segunda},
        {1, segunda, QDate(2024, 3, 3), QDate(2024, 3, 3)},
        {2, segunda, segunda, segunda},
        // Last week, run on a Monday: the Monday seven days earlier to yesterday (Sunday).
        {3, segunda, QDate(2024, 2, 26), QDate(2024, 3, 3)},
        {2, domingo, segunda, domingo},
        {3, domingo, QDate(2024, 2, 26), QDate(2024, 3, 3)},
        {4, segunda, primeiro, segunda},
        // Last month, run on 1 March of a leap year: 1 to 29 February.
        {5, primeiro, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {5, QDate(2024, 1, 15), QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {1, primeiro, QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {6, segunda, livre1, livre2},
    };
    for (const PeriodoCase& c : casos) {
        // The same index appears on several days, so the trace names both the index and the day.
        SCOPED_TRACE(QStringLiteral("%1 on %2").arg(c.indice).arg(c.hoje.toString()).toStdString());
        const auto [inicio, fim] = PeriodoDoIndice(c.indice, c.hoje, livre1, livre2);
        EXPECT_EQ(inicio, c.inicio);
        EXPECT_EQ(fim, c.fim);
    }
    // The table covers indexes 0 to 6. An eighth period in the list fails here as a reminder to
    // give it a row.
    EXPECT_EQ(ItensPeriodo().size(), 7);
}

// The strings are compared exactly, trailing spaces included: the order number and the CNPJ/CPF
// conditions end in one, the other five do not. Only the order number and the romaneio have
// markers of their own.
TEST(DigitacaoPedidoBusca, EachFieldHasItsConditionAndMarker) {
    const struct {
        int campo;
        const char* condicao;
        const char* marcador;
    } casos[] = {
        {cbNumeroPedido, " AND PEDIDO.NUMERO_PEDIDO ", "/*FILTRO_PEDIDO*/"},
        {cbCategoria, " AND SEQUENCIAL_CATEGORIA_PEDIDO", "/*FILTRO*/"},
        {cbRomaneio, " AND ROMANEIO.SEQUENCIAL_ROMANEIO", "/*FILTRO_ROMANEIO*/"},
        {cbCliente, " AND CODIGO_CLIENTE", "/*FILTRO*/"},
        {cbCnpjCpfCliente, " AND CGC_CLIENTE ", "/*FILTRO*/"},
        {cbEquipeVenda, " AND CODIGO_EQUIPE_VENDA", "/*FILTRO*/"},
        {cbRegiaoVenda, " AND SEQUENCIAL_REGIAO_VENDA", "/*FILTRO*/"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(CondicaoCampo(c.campo), QString::fromLatin1(c.condicao));
        EXPECT_EQ(MarcadorCampo(c.campo), QString::fromLatin1(c.marcador));
    }
    // Out of range: no condition and no marker.
    EXPECT_EQ(CondicaoCampo(7), QString());
    // The two range checks take opposite ends: 7 is the first index past the list, -1 the one just
    // before it.
    EXPECT_EQ(MarcadorCampo(-1), QString());
    EXPECT_EQ(ItensCampo().size(), 7);
}

TEST(DigitacaoPedidoBusca, EveryOperatorQuotesTheTextAndDoublesItsQuotes) {
    // The first quote would end the literal after D if it were left single. Doubled, all the text
    // up to the dashes stays inside the compared value.
    const QString texto = QStringLiteral("D'AVILA ' OR 1=1 --");
    const QString dobrado = QStringLiteral("D''AVILA '' OR 1=1 --");
    const struct {
        const char* operador;
        QString esperado;
    } casos[] = {
        {"Contendo", QStringLiteral(" LIKE '%") + dobrado + QStringLiteral("%'")},
        {"Iniciado", QStringLiteral(" LIKE '") + dobrado + QStringLiteral("%'")},
        {"Finalizado", QStringLiteral(" LIKE '%") + dobrado + QStringLiteral("'")},
        {"=", QStringLiteral("= '") + dobrado + QStringLiteral("'")},
        {"<", QStringLiteral("< '") + dobrado + QStringLiteral("'")},
        {"<=", QStringLiteral("<= '") + dobrado + QStringLiteral("'")},
        {">", QStringLiteral("> '") + dobrado + QStringLiteral("'")},
        {">=", QStringLiteral(">= '") + dobrado + QStringLiteral("'")},
        {"<>", QStringLiteral("<> '") + dobrado + QStringLiteral("'")},
    };
    // Nine distinct names, each found below in a list of exactly nine, mean the table covers the
    // whole list.
    ASSERT_EQ(ItensOperador().size(), 9);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.operador);
        EXPECT_TRUE(ItensOperador().contains(QString::fromLatin1(c.operador)));
        EXPECT_EQ(CondicaoOperador(QString::fromLatin1(c.operador), texto), c.esperado);
    }
    // "%" and "_" typed by the user stay wildcards of LIKE.
    EXPECT_EQ(CondicaoOperador(QStringLiteral("Contendo"), QStringLiteral("A_B%")),
              QStringLiteral(" LIKE '%A_B%%'"));
}

// For the team, the characters that are not digits are dropped, so " A12B3 " becomes "123" and
// "ABC" becomes empty. The other two fields are only trimmed and keep their letters.
TEST(DigitacaoPedidoBusca, TheTeamFieldComparesOnlyTheDigits) {
    EXPECT_EQ(TextoComparado(cbEquipeVenda, QStringLiteral(" A12B3 ")), QStringLiteral("123"));
    EXPECT_EQ(TextoComparado(cbEquipeVenda, QStringLiteral("ABC")), QString());
    EXPECT_EQ(TextoComparado(cbCliente, QStringLiteral(" A12B3 ")), QStringLiteral("A12B3"));
    EXPECT_EQ(TextoComparado(cbNumeroPedido, QStringLiteral("  123 ")), QStringLiteral("123"));
}

TEST(DigitacaoPedidoBusca, SituationListsInTheFixedOrder) {
    // Order of the array: Incompletos, Pendentes, Expedidos, Em Expedição, Aprovados,
    // Cancelados, Faturados, Reprovados.
    EXPECT_EQ(FiltroSituacoes({}), QString());
    // Everything ticked excludes nothing, so it gives the same empty filter as nothing ticked.
    EXPECT_EQ(FiltroSituacoes({true, true, true, true, true, true, true, true}), QString());
    EXPECT_EQ(
        FiltroSituacoes({false, true, false, false, true, false, false, true}),
        QStringLiteral(" AND (SITUACAO_PED IN (  'Pendente' , 'Aprovado' , 'Reprovado'  ) ) "));
    // A single situation still goes through the IN list. The accented name is why the expected
    // text is read as UTF-8: read as Latin-1, each accented letter would become two characters.
    EXPECT_EQ(FiltroSituacoes({false, false, false, true, false, false, false, false}),
              QString::fromUtf8(" AND (SITUACAO_PED IN (  'Em Expedição'  ) ) "));
    // One unticked entry is enough to bring the filter back, with the other seven names in array
    // order.
    EXPECT_EQ(FiltroSituacoes({true, true, true, true, true, true, true, false}),
              QString::fromUtf8(" AND (SITUACAO_PED IN (  'Incompleto' , 'Pendente' , "
                                "'Expedido' , 'Em Expedição' , 'Aprovado' , 'Cancelado' , "
                                "'Faturado'  ) ) "));
}

}  // namespace
}  // namespace orders::digitacao
