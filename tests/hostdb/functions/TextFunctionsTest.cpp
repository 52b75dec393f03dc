/*
 * Checks the Oracle versions of the text functions, several of which replace SQLite built-ins of
 * the same name. Each test feeds a table of expressions to a fresh session. Two rules run through
 * the tables: a result of no characters is NULL, and positions and lengths count characters, not
 * UTF-8 bytes. Numbers given as text arguments are read as their digits.
 */
#include "CaseTable.h"

namespace hostdb::testing {
namespace {

TEST(TextFunctions, SubstrUsesOraclePositions) {
    RawSession s;
    // Position 0 acts as 1, and a negative one counts from the end: -3 in 'ABCDEF' is D, so two
    // characters give 'DE', while -7 falls before the start and gives NULL. Fractions are cut (2.9
    // is 2), and a huge length such as 1e30 just means the rest of the text.
    expectValues(s, {
                        {"SUBSTR('ABCDEF', 0, 3)", text("ABC")},
                        {"SUBSTR('ABCDEF', 1, 3)", text("ABC")},
                        {"SUBSTR('ABCDEF', 2)", text("BCDEF")},
                        {"SUBSTR('ABCDEF', -2)", text("EF")},
                        {"SUBSTR('ABCDEF', -3, 2)", text("DE")},
                        {"SUBSTR('ABCDEF', 5, 10)", text("EF")},
                        {"SUBSTR('ABCDEF', 7)", null},
                        {"SUBSTR('ABCDEF', -7)", null},
                        {"SUBSTR('ABCDEF', 2, 0)", null},
                        {"SUBSTR('ABCDEF', 2, -1)", null},
                        {"SUBSTR(NULL, 1)", null},
                        {"SUBSTR('ABC', NULL)", null},
                        {"SUBSTR('ABC', 1, NULL)", null},
                        {"SUBSTR('João', 2, 2)", text("oã")},
                        {"SUBSTR(12345, 2, 2)", text("23")},
                        {"SUBSTR('ABCDEF', 2.9, 2)", text("BC")},
                        {"SUBSTR('ABCDEF', 2, 1e30)", text("BCDEF")},
                    });
}

TEST(TextFunctions, InstrWithStartAndOccurrence) {
    RawSession s;
    // 'OR' starts at 2, 5 and 14. A negative start searches backwards: -3 is position 13, so the
    // first match is 5 and the second is 2. Not found, or a start of 0, gives 0, whereas a NULL
    // operand gives NULL.
    expectValues(s, {
                        {"INSTR('CORPORATE FLOOR', 'OR')", number(2)},
                        {"INSTR('CORPORATE FLOOR', 'OR', 3)", number(5)},
                        {"INSTR('CORPORATE FLOOR', 'OR', 3, 2)", number(14)},
                        {"INSTR('CORPORATE FLOOR', 'OR', -3, 2)", number(2)},
                        {"INSTR('CORPORATE FLOOR', 'OR', -1)", number(14)},
                        {"INSTR('ABC', 'Z')", number(0)},
                        {"INSTR('ABC', 'B', 0)", number(0)},
                        {"INSTR('ABC', NULL)", null},
                        {"INSTR(NULL, 'A')", null},
                    });
    // Occurrences count from 1, so 0 is an error and not "none".
    expectErrors(s, {{"INSTR('ABC', 'B', 1, 0)", "ORA-01428"}});
}

TEST(TextFunctions, PaddingCutsAndFills) {
    RawSession s;
    // The length is that of the whole result, so a longer text is cut, and LPAD too keeps its left
    // end ('ABC'). The fill may stop midway: 'A' to 6 with 'xy' is 'Axyxyx'. The length is capped
    // at 32767, so 1e12 does not try to build such a text.
    expectValues(s, {
                        {"LPAD('7', 3, '0')", text("007")},
                        {"LPAD(5, 3, 0)", text("005")},
                        {"LPAD('ABCDE', 3)", text("ABC")},
                        {"LPAD('A', 4)", text("   A")},
                        {"RPAD('A', 3, 'xy')", text("Axy")},
                        {"RPAD('A', 6, 'xy')", text("Axyxyx")},
                        {"RPAD(' ', 4, ' ')", text("    ")},
                        {"RPAD('A', 0)", null},
                        {"LPAD(NULL, 3)", null},
                        {"LPAD('A', 3, NULL)", null},
                        {"LENGTH(LPAD('A', 1e12, 'x'))", number(32767)},
                    });
}

TEST(TextFunctions, CaseOfAnyLetter) {
    RawSession s;
    // SQLite's own upper() and lower() change ASCII letters only, so the accented ones show that
    // the replacements are in use. INITCAP starts a new word after a hyphen as well as after a
    // blank.
    expectValues(s, {
                        {"UPPER('joão')", text("JOÃO")},
                        {"UPPER('ação é útil')", text("AÇÃO É ÚTIL")},
                        {"LOWER('AÇÃO')", text("ação")},
                        {"INITCAP('joão DA silva-souza')", text("João Da Silva-Souza")},
                        {"UPPER('')", null},
                        {"LOWER(NULL)", null},
                    });
}

TEST(TextFunctions, TrimFamily) {
    RawSession s;
    // For LTRIM and RTRIM the second argument is a set of characters, not a suffix: 'abxyx' loses
    // x, y and x and stops at b. In ORA_TRIM a NULL trim character stands for a blank, but a NULL
    // text gives NULL.
    expectValues(s, {
                        {"TRIM('  a b  ')", text("a b")},
                        {"TRIM('   ')", null},
                        {"LTRIM('xxab', 'x')", text("ab")},
                        {"LTRIM('  ab')", text("ab")},
                        {"RTRIM('ab  ')", text("ab")},
                        {"RTRIM('abxyx', 'xy')", text("ab")},
                        {"ORA_TRIM('LEADING', '0', '00120')", text("120")},
                        {"ORA_TRIM('TRAILING', '0', '1200')", text("12")},
                        {"ORA_TRIM('BOTH', NULL, '  x  ')", text("x")},
                        {"ORA_TRIM('BOTH', 'x', 'xxx')", null},
                        {"ORA_TRIM('BOTH', 'x', NULL)", null},
                    });
    // Unlike LTRIM and RTRIM, this form takes a single trim character.
    expectErrors(s, {{"ORA_TRIM('BOTH', 'ab', 'x')", "ORA-30001"}});
}

TEST(TextFunctions, ReplaceTranslateLength) {
    RawSession s;
    // TRANSLATE maps all characters in one pass, so '.' and ',' can swap; two REPLACE calls in a
    // row would turn '1.234,56' into '1.234.56'. Characters without a counterpart are dropped,
    // which leaves 'x' of 'abc'. REPLACE without a replacement deletes the matches, and with a
    // NULL search text it changes nothing.
    expectValues(s, {
                        {"REPLACE('a-b-c', '-', '/')", text("a/b/c")},
                        {"REPLACE('a-b', '-')", text("ab")},
                        {"REPLACE('abc', NULL, 'x')", text("abc")},
                        {"REPLACE('abc', 'abc', '')", null},
                        {"REPLACE(NULL, 'a', 'b')", null},
                        {"TRANSLATE('1.234,56', '.,', ',.')", text("1,234.56")},
                        {"TRANSLATE('abc', 'abc', 'x')", text("x")},
                        {"TRANSLATE('abc', NULL, 'x')", null},
                        {"LENGTH('joão')", number(4)},
                        {"LENGTH('')", null},
                        {"LENGTH(123)", number(3)},
                        {"CHR(65)", text("A")},
                        {"CHR(231)", text("ç")},
                        {"ASCII('A')", number(65)},
                        {"ASCII(NULL)", null},
                    });
}

TEST(TextFunctions, RegularExpressions) {
    RawSession s;
    // REGEXP_LIKE answers 1, 0 or NULL, as SQLite has no boolean type. The trailing numbers are
    // start position and occurrence: in 'aaa' with 1, 2 only the second a is replaced. C++ doubles
    // the backslashes, so SQL sees \2, \1.
    expectValues(
        s, {
               {"REGEXP_LIKE('abc123', '^[a-z]+[0-9]+$')", number(1)},
               {"REGEXP_LIKE('ABC', 'abc')", number(0)},
               {"REGEXP_LIKE('ABC', 'abc', 'i')", number(1)},
               {"REGEXP_LIKE(NULL, 'a')", null},
               {"REGEXP_REPLACE('12.345.678/0001-90', '[^0-9]')", text("12345678000190")},
               {"REGEXP_REPLACE('aaa', 'a', 'b', 1, 2)", text("aba")},
               {"REGEXP_REPLACE('joao silva', '(\\w+) (\\w+)', '\\2, \\1')", text("silva, joao")},
               {"REGEXP_SUBSTR('PED-123-X', '[0-9]+')", text("123")},
               {"REGEXP_SUBSTR('a1b22c333', '[0-9]+', 1, 3)", text("333")},
               {"REGEXP_SUBSTR('abc', '[0-9]+')", null},
               {"REGEXP_INSTR('abc123', '[0-9]')", number(4)},
               {"REGEXP_COUNT('a,b,c', ',')", number(2)},
           });
    // A malformed pattern and an unknown match flag must each raise their own error, not count as
    // "no match".
    expectErrors(
        s, {{"REGEXP_LIKE('a', '(')", "ORA-12725"}, {"REGEXP_LIKE('a', 'a', 'q')", "ORA-01760"}});
}

}  // namespace
}  // namespace hostdb::testing
