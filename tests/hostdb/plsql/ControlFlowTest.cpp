// IF/ELSIF/ELSE, numeric loops, WHILE, LOOP with EXIT and CONTINUE, labels, RETURN, NULL.
#include "BlockTestSupport.h"

namespace hostdb::test {
namespace {

// Runs blocks whose path through branches and loops leaves a trace in :R, and compares that trace
// with the expected text. Inputs come from the bind :A or from variables declared in the block,
// and result() returns :R as a string, so numbers are compared as text too. Paths that must end in
// an error go through errorOf() instead.
class ControlFlowTest : public BlockTest {};

TEST_F(ControlFlowTest, IfChoosesOneBranch) {
    const QString block = QStringLiteral(
        "BEGIN IF :A > 10 THEN :R := 'grande'; ELSIF :A > 5 THEN :R := 'medio'; ELSIF :A IS "
        "NULL THEN :R := 'nulo'; ELSE :R := 'pequeno'; END IF; END;");
    struct Case {
        QVariant a;
        const char* expected;
    };
    // Both edges fall to the lower branch: 10 is not above 10 but is above 5, and 5 is above
    // neither. NULL makes both comparisons unknown, so it gets as far as the IS NULL test.
    const Case cases[] = {
        {11, "grande"}, {10, "medio"}, {6, "medio"}, {5, "pequeno"}, {QVariant(), "nulo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toString().toStdString());
        EXPECT_EQ(result(block, {{"A", c.a}}), QString::fromUtf8(c.expected));
    }
}

TEST_F(ControlFlowTest, Loops) {
    struct Case {
        const char* block;
        const char* expected;
    };
    // Bounds are inclusive: with n = 2, n - 1 .. n * 2 runs 1 to 4, while 3..1 runs no pass at
    // all. EXIT fora leaves both loops at i = 2, j = 2, after "21 "; a plain EXIT leaves only the
    // inner one, so i = 2 still adds "21". A loop index hides a variable of the same name, which
    // keeps its 10.
    const Case cases[] = {
        {"DECLARE s NUMBER := 0; BEGIN FOR i IN 1..4 LOOP s := s + i; END LOOP; :R := s; END;",
         "10"},
        {"DECLARE s VARCHAR2(20); BEGIN FOR i IN REVERSE 1 .. 3 LOOP s := s || i; END LOOP; :R "
         ":= s; END;",
         "321"},
        {"DECLARE s NUMBER := 0; BEGIN FOR i IN 3..1 LOOP s := s + 1; END LOOP; :R := s; END;",
         "0"},
        {"DECLARE n NUMBER := 2; s VARCHAR2(20); BEGIN FOR i IN n - 1 .. n * 2 LOOP s := s || i; "
         "END LOOP; :R := s; END;",
         "1234"},
        {"DECLARE n NUMBER := 0; BEGIN WHILE n < 5 LOOP n := n + 2; END LOOP; :R := n; END;", "6"},
        {"DECLARE n NUMBER := 0; BEGIN LOOP n := n + 1; EXIT WHEN n = 3; END LOOP; :R := n; END;",
         "3"},
        {"DECLARE n NUMBER := 0; BEGIN LOOP n := n + 1; IF n > 4 THEN EXIT; END IF; END LOOP; "
         ":R := n; END;",
         "5"},
        {"DECLARE s VARCHAR2(20); BEGIN FOR i IN 1..5 LOOP CONTINUE WHEN MOD(i, 2) = 0; s := s "
         "|| i; END LOOP; :R := s; END;",
         "135"},
        {"DECLARE s VARCHAR2(40); BEGIN <<fora>> FOR i IN 1..3 LOOP FOR j IN 1..3 LOOP EXIT fora "
         "WHEN i = 2 AND j = 2; s := s || i || j || ' '; END LOOP; END LOOP fora; :R := s; END;",
         "11 12 13 21 "},
        {"DECLARE s VARCHAR2(40); BEGIN FOR i IN 1..2 LOOP FOR j IN 1..3 LOOP EXIT WHEN j = 2; "
         "s := s || i || j; END LOOP; END LOOP; :R := s; END;",
         "1121"},
        {"BEGIN :R := 'antes'; IF 1 = 1 THEN RETURN; END IF; :R := 'depois'; END;", "antes"},
        {"BEGIN NULL; :R := 'ok'; END;", "ok"},
        {"DECLARE i NUMBER := 10; BEGIN FOR i IN 1..2 LOOP NULL; END LOOP; :R := i; END;", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(result(QString::fromUtf8(c.block)), QString::fromUtf8(c.expected));
    }
}

TEST_F(ControlFlowTest, LoopBoundsMustBeNumbers) {
    // The upper bound n was never given a value, and a NULL bound raises an error instead of
    // running zero passes.
    EXPECT_EQ(errorOf(QStringLiteral("DECLARE n NUMBER; BEGIN FOR i IN 1..n LOOP NULL; END LOOP; "
                                     "END;"))
                  .code(),
              6502);
    // The loop index cannot be assigned; this is a compile error, so the loop does not start.
    EXPECT_EQ(errorOf(QStringLiteral("BEGIN FOR i IN 1..3 LOOP i := 2; END LOOP; END;")).code(),
              6550);
}

}  // namespace
}  // namespace hostdb::test

namespace hostdb::test {
namespace {

TEST_F(ControlFlowTest, CaseStatements) {
    const QString simple = QStringLiteral(
        "BEGIN CASE :A WHEN 1 THEN :R := 'um'; WHEN 2 THEN :R := 'dois'; ELSE :R := 'outro'; "
        "END CASE; END;");
    const QString searched = QStringLiteral(
        "BEGIN CASE WHEN :A > 1 THEN :R := 'maior'; WHEN :A = 1 THEN :R := 'um'; END CASE; END;");
    struct Case {
        // Points at one of the two strings above, which must outlive the table of cases.
        const QString* block;
        QVariant a;
        const char* expected;
    };
    // 2.0 matches WHEN 2, because the values are compared as numbers. NULL equals no WHEN value
    // and takes the ELSE branch.
    const Case cases[] = {
        {&simple, 1, "um"},      {&simple, 2.0, "dois"},
        {&simple, 3, "outro"},   {&simple, QVariant(), "outro"},
        {&searched, 5, "maior"}, {&searched, 1, "um"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block->toStdString() + " / " + c.a.toString().toStdString());
        EXPECT_EQ(result(*c.block, {{"A", c.a}}), QString::fromUtf8(c.expected));
    }
    // With 0 neither condition of the searched CASE holds, and without an ELSE the statement
    // raises an error instead of doing nothing.
    EXPECT_EQ(errorOf(searched, {{"A", 0}}).text(),
              QStringLiteral("ORA-06592: CASE not found while executing CASE statement"));
}

}  // namespace
}  // namespace hostdb::test
