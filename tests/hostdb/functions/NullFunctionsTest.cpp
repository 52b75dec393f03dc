/*
 * Checks the functions that choose, compare or join values where NULL matters. An empty text
 * counts as NULL throughout, as in Oracle and unlike plain SQLite. Each test runs its table in a
 * RawSession of its own; the last one changes the number and date settings first, because joining
 * a number or date to text uses them.
 */
#include "CaseTable.h"

namespace hostdb::testing {
namespace {

TEST(NullFunctions, NvlCoalesceNullif) {
    RawSession s;
    // Zero is a value, so NVL(0, 1) keeps it. SQLite's own COALESCE would return the empty text in
    // COALESCE(NULL, '', 3), where 3 is expected.
    expectValues(s, {
                        {"NVL(NULL, 5)", number(5)},
                        {"NVL('', 'x')", text("x")},
                        {"NVL('a', 'x')", text("a")},
                        {"NVL(0, 1)", number(0)},
                        {"NVL(NULL, NULL)", null},
                        {"NVL2(NULL, 'a', 'b')", text("b")},
                        {"NVL2('', 'a', 'b')", text("b")},
                        {"NVL2(1, 'a', 'b')", text("a")},
                        {"COALESCE(NULL, '', 3)", number(3)},
                        {"COALESCE(NULL, NULL)", null},
                        {"NULLIF(1, 1)", null},
                        {"NULLIF(1, 2)", number(1)},
                        {"NULLIF('a', 'b')", text("a")},
                    });
}

TEST(NullFunctions, DecodeMatchesNullWithNullAndComparesAsOracle) {
    RawSession s;
    // Without a default, no match gives NULL. '02' equals 2 as a number although the texts differ,
    // while 'X' against 1 simply does not match and raises no error.
    expectValues(s, {
                        {"DECODE(1, 1, 'um', 2, 'dois', 'outro')", text("um")},
                        {"DECODE(2, 1, 'um', 2, 'dois', 'outro')", text("dois")},
                        {"DECODE(3, 1, 'um', 2, 'dois', 'outro')", text("outro")},
                        {"DECODE(3, 1, 'um', 2, 'dois')", null},
                        {"DECODE(NULL, NULL, 'nulo', 'x')", text("nulo")},
                        {"DECODE('', NULL, 'nulo', 'x')", text("nulo")},
                        {"DECODE(1, NULL, 'nulo', 'x')", text("x")},
                        {"DECODE('A', 'A', 1, 0)", number(1)},
                        {"DECODE('A', 'a', 1, 0)", number(0)},
                        {"DECODE('2', 2, 'ok', 'no')", text("ok")},
                        {"DECODE(2, '02', 'ok', 'no')", text("ok")},
                        {"DECODE('X', 1, 'n', 'd')", text("d")},
                    });
    expectErrors(s, {{"DECODE(1, 2)", "ORA-00909"}});
}

TEST(NullFunctions, GreatestLeastFollowTheFirstArgument) {
    RawSession s;
    // The first argument sets the type: GREATEST(10, '9') compares numbers and gives 10, but
    // GREATEST('10', '9') compares texts and gives 9, as '9' sorts after '1'. One NULL makes the
    // result NULL.
    expectValues(
        s, {
               {"GREATEST(1, 3, 2)", number(3)},
               {"GREATEST('b', 'a', 'c')", text("c")},
               {"GREATEST(1, NULL)", null},
               {"GREATEST(10, '9')", number(10)},
               {"GREATEST('10', '9')", text("9")},
               {"LEAST(5, '3', 4)", number(3)},
               {"LEAST('b', 'a')", text("a")},
               {"GREATEST(" + D("01/01/2024") + ", " + D("02/01/2024") + ")", date(2024, 1, 2)},
               {"LEAST(" + D("01/01/2024") + ", " + D("02/01/2024") + ")", date(2024, 1, 1)},
           });
    expectErrors(s, {{"GREATEST(1, 'x')", "ORA-01722"}});
}

TEST(NullFunctions, ConcatTreatsNullAsEmptyAndEmptyAsNull) {
    RawSession s;
    // 0.5 loses its leading zero. The blank in ( 01) is the sign place of TO_CHAR's mask, and a
    // date joins with its time.
    expectValues(
        s, {
               {"ORA_CONCAT('a', NULL)", text("a")},
               {"ORA_CONCAT(NULL, 'b')", text("b")},
               {"ORA_CONCAT(NULL, NULL)", null},
               {"ORA_CONCAT('', '')", null},
               {"ORA_CONCAT('Pedido ', 12)", text("Pedido 12")},
               {"ORA_CONCAT('x', 1.5)", text("x1.5")},
               {"ORA_CONCAT('v', 0.5)", text("v.5")},
               {"ORA_CONCAT(ORA_CONCAT('(', TO_CHAR(1, '09')), ') ')", text("( 01) ")},
               {"ORA_CONCAT('Data ', " + D("05/03/2024") + ")", text("Data 05/03/2024 00:00:00")},
           });
}

TEST(NullFunctions, ConcatUsesTheSessionsNumberAndDateSettings) {
    RawSession s;
    QVariantList none;
    s.packages().callProcedure(QStringLiteral("ORVEK.SET_NLS_PARAMETERS"), s, none);
    // The comma replaces the point, and 10:00:00 disappears because the new date format has no
    // time.
    expectValues(
        s, {
               {"ORA_CONCAT('x', 1.5)", text("x1,5")},
               {"ORA_CONCAT('Data ', " + D("05/03/2024 10:00:00") + ")", text("Data 05/03/2024")},
           });
}

}  // namespace
}  // namespace hostdb::testing
