/*
 * Tests ORA_LISTAGG, which joins texts in the order of a key, as a grouped aggregate, on empty
 * input and over windows. The fixture fills one table whose groups cover numeric, text and NULL
 * keys and NULL values; perGroup runs an aggregate over it and returns one value per group.
 */
#include "CaseTable.h"

namespace hostdb::testing {
namespace {

class ListAgg : public ::testing::Test {
  protected:
    void SetUp() override {
        // K has no declared type, so SQLite stores numbers and texts in it as given.
        s.execute(QStringLiteral("CREATE TABLE ITEM(G INTEGER, X TEXT, K)"));
        s.execute(
            QStringLiteral("INSERT INTO ITEM VALUES (1, 'b', 2), (1, 'a', 1), (1, 'c', 10), "
                           "(1, 'n', NULL), (2, 'z', 1), (2, NULL, 2), (3, NULL, 1), "
                           "(4, 'q', 'beta'), (4, 'p', 'alfa')"));
    }
    QVariantList perGroup(const QString& aggregate) {
        QVariantList out;
        const ResultSet rs =
            s.query(QStringLiteral("SELECT %1 FROM ITEM GROUP BY G ORDER BY G").arg(aggregate));
        for (const QVariantList& row : rs.rows) out.append(row.value(0));
        return out;
    }
    RawSession s;
};

TEST_F(ListAgg, OrdersByTheKey) {
    struct Case {
        QString aggregate;
        QVariantList expected;  // groups 1..4
    };
    // Key 10 comes after 2, so keys compare as numbers. The last argument 1 reverses the order,
    // and NULL keys move from last to first. NULL texts are skipped with their separator, and
    // group 3, with nothing else, gives NULL.
    const std::vector<Case> cases = {
        {"ORA_LISTAGG(X, ', ', K, 0)",
         {QStringLiteral("a, b, c, n"), QStringLiteral("z"), QVariant(), QStringLiteral("p, q")}},
        {"ORA_LISTAGG(X, ', ', K, 1)",
         {QStringLiteral("n, c, b, a"), QStringLiteral("z"), QVariant(), QStringLiteral("q, p")}},
        {"ORA_LISTAGG(X, NULL, K, 0)",
         {QStringLiteral("abcn"), QStringLiteral("z"), QVariant(), QStringLiteral("pq")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aggregate.toStdString());
        const QVariantList actual = perGroup(c.aggregate);
        ASSERT_EQ(actual.size(), c.expected.size());
        for (int i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(differs(actual[i], c.expected[i]).toStdString(), "") << "group " << i + 1;
        }
    }
}

TEST_F(ListAgg, EmptyInputGivesNull) {
    // Without GROUP BY the aggregate still returns one row when no item matches.
    expectValues(s, {{"(SELECT ORA_LISTAGG(X, ',', K, 0) FROM ITEM WHERE G = 99)", null}});
}

TEST_F(ListAgg, WorksOverWindows) {
    const ResultSet rs = s.query(QStringLiteral(
        "SELECT X, ORA_LISTAGG(X, '/', K, 0) OVER (PARTITION BY G), "
        "ORA_LISTAGG(X, '/', K, 0) OVER (PARTITION BY G ORDER BY K ROWS BETWEEN 1 PRECEDING AND "
        "CURRENT ROW) FROM ITEM WHERE G = 1 ORDER BY K"));
    ASSERT_EQ(rs.rows.size(), 4);
    // NULL keys sort first in SQLite's ORDER BY: n, a, b, c.
    const QVariantList whole{QStringLiteral("a/b/c/n")};
    for (const QVariantList& row : rs.rows) EXPECT_EQ(row[1], whole[0]);
    // Each frame holds the previous and the current row. The window takes n first, yet the second
    // frame gives a/n, since the aggregate sorts NULL keys last by itself.
    EXPECT_EQ(rs.rows[0][2], QVariant(QStringLiteral("n")));
    EXPECT_EQ(rs.rows[1][2], QVariant(QStringLiteral("a/n")));
    EXPECT_EQ(rs.rows[3][2], QVariant(QStringLiteral("b/c")));
}

}  // namespace
}  // namespace hostdb::testing
