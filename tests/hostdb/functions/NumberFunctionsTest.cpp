/*
 * Runs SQL calls through a fresh RawSession and checks the number, NULL or ORA error each one
 * gives. Every test is a table of expressions paired with results, so a new case is one more row.
 * The rows lean on spots where Oracle's arithmetic parts from SQLite's or from binary doubles:
 * division of integers, decimal rounding, NULL operands and arguments outside a function's domain.
 */
#include "CaseTable.h"

namespace hostdb::testing {
namespace {

TEST(NumberFunctions, DivisionAsOracle) {
    RawSession s;
    // Two integers must not divide as integers: SQLite's own 7 / 2 gives 3, Oracle gives 3.5. A
    // NULL on either side gives NULL.
    expectValues(s, {
                        {"ORA_DIV(7, 2)", number(3.5)},
                        {"ORA_DIV(6, 3)", number(2)},
                        {"ORA_DIV(-7, 2)", number(-3.5)},
                        {"ORA_DIV('10', 4)", number(2.5)},
                        {"ORA_DIV(1, 3) * 3", number(1)},
                        {"ORA_DIV(NULL, 2)", null},
                        {"ORA_DIV(1, NULL)", null},
                        {"ORA_DIV(0, NULL)", null},
                    });
    expectErrors(s, {
                        {"ORA_DIV(1, 0)", "ORA-01476: divisor is equal to zero"},
                        {"ORA_DIV(1.5, 0.0)", "ORA-01476"},
                        {"ORA_DIV(1, '0')", "ORA-01476"},
                        {"ORA_DIV('x', 1)", "ORA-01722: invalid number"},
                    });
}

TEST(NumberFunctions, TruncAndRoundWorkInDecimal) {
    RawSession s;
    // Digits count in decimal, not in the binary double: 0.29 * 100 is stored as
    // 28.999999999999996 yet truncates to 29, and 2.675, stored just below itself, rounds to 2.68.
    // Halves round away from zero, so -2.5 gives -3.
    expectValues(s, {
                        {"TRUNC(15.79)", number(15)},
                        {"TRUNC(15.79, 1)", number(15.7)},
                        {"TRUNC(-15.79)", number(-15)},
                        {"TRUNC(15.79, -1)", number(10)},
                        {"TRUNC(0.29 * 100)", number(29)},
                        {"TRUNC(1.23456, 4)", number(1.2345)},
                        {"TRUNC(5)", number(5)},
                        {"TRUNC('7.9')", number(7)},
                        {"TRUNC(NULL)", null},
                        {"TRUNC(1.5, NULL)", null},
                        {"ROUND(2.675, 2)", number(2.68)},
                        {"ROUND(1.005, 2)", number(1.01)},
                        {"ROUND(2.5)", number(3)},
                        {"ROUND(-2.5)", number(-3)},
                        {"ROUND(1234.5678, -2)", number(1200)},
                        {"ROUND(10)", number(10)},
                        {"ROUND(NULL, 2)", null},
                        {"ROUND(2.5, NULL)", null},
                    });
}

TEST(NumberFunctions, ArithmeticFunctions) {
    RawSession s;
    // MOD takes the sign of the dividend (-11 gives -3) and returns the dividend when the divisor
    // is 0.
    expectValues(s, {
                        {"MOD(11, 4)", number(3)},     {"MOD(-11, 4)", number(-3)},
                        {"MOD(11, 0)", number(11)},    {"MOD(5.5, 2)", number(1.5)},
                        {"MOD(NULL, 2)", null},        {"POWER(2, 10)", number(1024)},
                        {"POWER(2, -1)", number(0.5)}, {"SIGN(-3)", number(-1)},
                        {"SIGN(0)", number(0)},        {"SIGN(0.1)", number(1)},
                        {"ABS(-2.5)", number(2.5)},    {"ABS(-3)", number(3)},
                        {"FLOOR(-1.5)", number(-2)},   {"FLOOR(2)", number(2)},
                        {"CEIL(1.2)", number(2)},      {"CEIL(2)", number(2)},
                        {"SQRT(16)", number(4)},       {"ABS(NULL)", null},
                        {"EXP(0)", number(1)},         {"LN(EXP(2))", number(2)},
                        {"LOG(10, 1000)", number(3)},  {"BITAND(6, 3)", number(2)},
                    });
    // Base 1 is refused because its logarithm is 0, which would become the divisor.
    expectErrors(s, {
                        {"POWER(-8, 0.5)", "ORA-01428"},
                        {"SQRT(-1)", "ORA-01428"},
                        {"MOD('a', 2)", "ORA-01722"},
                        {"LN(0)", "ORA-01428"},
                        {"LOG(1, 5)", "ORA-01428"},
                    });
}

}  // namespace
}  // namespace hostdb::testing
