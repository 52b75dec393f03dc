// The shell's result table: each column as wide as its header and its widest value, numbers to
// the right, texts to the left, every header and value whole.

#include "hostdb/shell/ResultTable.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace hostdb::test {
namespace {

TEST(ResultTable, ColumnsFitTheirHeaderAndValues) {
    ResultSet result;
    result.columns = {{QStringLiteral("CODIGO_EMPRESA"), ColumnType::Number, {}},
                      {QStringLiteral("NOME"), ColumnType::Text, {}},
                      {QStringLiteral("N"), ColumnType::Number, {}},
                      {QStringLiteral("DATA"), ColumnType::Date, {}}};
    result.rows = {
        {qlonglong(1), QStringLiteral("ORVEK INDUSTRIA E COMERCIO LTDA"), qlonglong(123456),
         QDateTime(QDate(2026, 12, 14), QTime(6, 45))},
        {qlonglong(22), QVariant(), 1.5, QVariant()},
    };
    const QStringList lines = formatResultTable(result).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0],
              QStringLiteral("CODIGO_EMPRESA NOME                                 N DATA"));
    EXPECT_EQ(lines[1], QStringLiteral("-------------- ------------------------------- ------ "
                                       "-------------------"));
    EXPECT_EQ(lines[2], QStringLiteral("             1 ORVEK INDUSTRIA E COMERCIO LTDA 123456 "
                                       "14/12/2026 06:45:00"));
    EXPECT_EQ(lines[3], QStringLiteral("            22                                    1.5"));
    EXPECT_EQ(lines[5], QStringLiteral("2 row(s) selected."));
}

}  // namespace
}  // namespace hostdb::test
