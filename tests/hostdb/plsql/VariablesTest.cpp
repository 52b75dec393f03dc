// Typed variables, defaults, constants, assignment and expressions.
#include "BlockTestSupport.h"

namespace hostdb::test {
namespace {

// One PL/SQL block with its input binds and the text that :R must hold after the run. Both strings
// are UTF-8 literals and go through QString::fromUtf8 before use, so a case such as joão compares
// characters, not bytes. Empty braces mean that the block gets no input.
struct ResultCase {
    const char* block;
    Binds binds;
    const char* expected;  // :R as text
};

// Adds nothing to BlockTest; it gives these cases a suite name of their own.
class VariablesTest : public BlockTest {};

TEST_F(VariablesTest, AssignmentsConvertToTheDeclaredType) {
    // Halves round away from zero: -2.5 becomes -3 in an INTEGER and 2.125 becomes 2.13 in a
    // NUMBER(6,2), while a plain NUMBER keeps 3.5. An empty string counts as NULL, so NVL replaces
    // it. One month after 31/01/2024 is the last day of February, the 29th in a leap year, and
    // adding 0.5 to a date adds twelve hours. In the nested blocks an inner v hides the outer one,
    // but an outer v stays assignable: w is 1 + 1 = 2, so v ends as 20.
    const std::vector<ResultCase> cases = {
        {"DECLARE v NUMBER := 2; BEGIN :R := v * 3; END;", {}, "6"},
        {"DECLARE v NUMBER; BEGIN v := 7 / 2; :R := v; END;", {}, "3.5"},
        {"DECLARE v VARCHAR2(10) := 'ab'; BEGIN :R := v || 'c'; END;", {}, "abc"},
        {"DECLARE v VARCHAR2(10) DEFAULT 'x'; BEGIN :R := v; END;", {}, "x"},
        {"DECLARE v INTEGER; BEGIN v := 2.6; :R := v; END;", {}, "3"},
        {"DECLARE v INTEGER; BEGIN v := -2.5; :R := v; END;", {}, "-3"},
        {"DECLARE v NUMBER(6,2); BEGIN v := 2.125; :R := v; END;", {}, "2.13"},
        {"DECLARE v NUMBER(4); BEGIN v := '12'; :R := v + 1; END;", {}, "13"},
        {"DECLARE v VARCHAR2(5); BEGIN v := 42; :R := v || '!'; END;", {}, "42!"},
        {"DECLARE v VARCHAR2(5) := ''; BEGIN :R := NVL(v, 'vazio'); END;", {}, "vazio"},
        {"DECLARE v NUMBER; BEGIN :R := NVL(v, -1); END;", {}, "-1"},
        {"DECLARE d DATE := TO_DATE('31/01/2024', 'DD/MM/YYYY'); BEGIN :R := ADD_MONTHS(d, 1); "
         "END;",
         {},
         "29/02/2024 00:00:00"},
        {"DECLARE d DATE := TO_DATE('31/01/2024 10:00', 'DD/MM/YYYY HH24:MI'); BEGIN :R := d + "
         "0.5; END;",
         {},
         "31/01/2024 22:00:00"},
        {"DECLARE a NUMBER(3); b a%TYPE := 7; BEGIN :R := b; END;", {}, "7"},
        {"DECLARE c CONSTANT VARCHAR2(3) := 'X'; BEGIN :R := c || c; END;", {}, "XX"},
        {"DECLARE v NUMBER := :A + 1; BEGIN :R := v; END;", {{"A", 41}}, "42"},
        {"BEGIN :R := :A || :B; END;", {{"A", "jo"}, {"B", QStringLiteral("ão")}}, "joão"},
        {"BEGIN :R := UPPER('joão'); END;", {}, "JOÃO"},
        {"DECLARE v NUMBER := 1; BEGIN DECLARE v NUMBER := 2; BEGIN :R := v; END; END;", {}, "2"},
        {"DECLARE v NUMBER := 1; BEGIN DECLARE w NUMBER := v + 1; BEGIN v := w * 10; END; :R := "
         "v; END;",
         {},
         "20"},
        {"DECLARE v_valor ORVEK_VEN.BLOCO_PEDIDO.VALOR%TYPE; BEGIN v_valor := 3.456; :R := "
         "v_valor; END;",
         {},
         "3.456"},
        {"DECLARE r ORVEK_VEN.BLOCO_PEDIDO%ROWTYPE; BEGIN r.SITUACAO := 'Z'; :R := r.SITUACAO "
         "|| NVL(r.VALOR, 0); END;",
         {},
         "Z0"},
        {"BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(5); :R := ORVEK.PKG_ORVEK.GET_EMPRESA; END;", {}, "5"},
        {"BEGIN :R := CASE WHEN 1 = 2 THEN 'a' ELSE 'b' END; END;", {}, "b"},
        {"BEGIN :R := ORVEK_VEN.SQ_BLOCO_ITEM.NEXTVAL; END;", {}, "100"},
        {"BEGIN :R := 'it''s'; END;", {}, "it's"},
        {"/*PRG# 0263*/ BEGIN -- a comment\n :R := /* inline */ 1; END;", {}, "1"},
    };
    // The trace names the failing block, and EXPECT lets the remaining cases run after a failure.
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(result(QString::fromUtf8(c.block), c.binds), QString::fromUtf8(c.expected));
    }
}

TEST_F(VariablesTest, BooleanVariablesAndConditions) {
    // Conditions have three values. With b NULL, b OR FALSE is NULL and NOT b is NULL too, so
    // neither the IF nor the ELSIF branch is taken and ELSE yields desconhecido. Treating NULL as
    // false would give f instead.
    const std::vector<ResultCase> cases = {
        {"DECLARE b BOOLEAN := 1 > 2; BEGIN IF NOT b THEN :R := 'nao'; END IF; END;", {}, "nao"},
        {"DECLARE b BOOLEAN; BEGIN IF b IS NULL THEN :R := 'nulo'; END IF; END;", {}, "nulo"},
        {"DECLARE b BOOLEAN := TRUE; c BOOLEAN; BEGIN c := b AND :A > 1; IF c THEN :R := 'sim'; "
         "ELSE :R := 'nao'; END IF; END;",
         {{"A", 2}},
         "sim"},
        {"DECLARE b BOOLEAN; BEGIN b := NULL; IF b OR FALSE THEN :R := 'v'; ELSIF NOT b THEN :R "
         ":= 'f'; ELSE :R := 'desconhecido'; END IF; END;",
         {},
         "desconhecido"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(result(QString::fromUtf8(c.block), c.binds), QString::fromUtf8(c.expected));
    }
}

// A block that must fail. The code is the Oracle error number without its ORA- prefix, and the
// message is a fragment, so a case does not depend on the full wording.
struct ErrorCase {
    const char* block;
    Binds binds;
    int code;
    const char* message;  // part of the message
};

TEST_F(VariablesTest, ValueErrors) {
    // Several causes share code 6502, which is why the message fragment is checked as well: 1000
    // needs four digits and breaks NUMBER(3) on precision, while 'abc' overflows VARCHAR2(2) on
    // length. The 'abcd' case fails in the declaration, before its empty body could run.
    const std::vector<ErrorCase> cases = {
        {"DECLARE v VARCHAR2(2); BEGIN v := 'abc'; END;",
         {},
         6502,
         "character string buffer too small"},
        {"DECLARE v NUMBER; BEGIN v := 'x1'; END;", {}, 6502, "numeric or value error"},
        {"DECLARE v NUMBER(3); BEGIN v := 1000; END;", {}, 6502, "precision"},
        {"DECLARE v NUMBER NOT NULL := 1; BEGIN v := NULL; END;",
         {},
         6502,
         "numeric or value error"},
        {"DECLARE v VARCHAR2(3) := 'abcd'; BEGIN NULL; END;", {}, 6502, "too small"},
        {"BEGIN :R := 1 / 0; END;", {}, 1476, "divisor is equal to zero"},
        {"BEGIN :R := :NADA; END;", {}, 1008, "not all variables bound"},
        {"DECLARE v DATE; BEGIN v := 'ontem'; END;", {}, 1861, "literal does not match"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.block);
        const OracleError e = errorOf(QString::fromUtf8(c.block), c.binds);
        EXPECT_EQ(e.code(), c.code);
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
    }
}

TEST_F(VariablesTest, BindsAreWrittenBackOnlyWhenAssigned) {
    Binds binds{{"A", 1}, {"B", 2}};
    // A is only read and must stay 1. B is read and then assigned, 1 + 2 = 3. C has no entry
    // before the run, so finding novo there shows that an assignment can add a bind as well as
    // change one.
    run(QStringLiteral("BEGIN :B := :A + :B; :C := 'novo'; END;"), binds);
    EXPECT_EQ(binds.value("A").toLongLong(), 1);
    EXPECT_EQ(binds.value("B").toLongLong(), 3);
    EXPECT_EQ(binds.value("C").toString(), QStringLiteral("novo"));
    EXPECT_EQ(binds.size(), 3);
}

}  // namespace
}  // namespace hostdb::test
