#include "CaseTable.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>

namespace hostdb::testing {
namespace {

// Every function the session knows, with the argument counts SQLite has it registered for
// (-1: any count) and whether it is one of ours (not SQLite's own).
struct KnownFunction {
    QSet<int> counts;
    bool ours = false;
};

std::map<QString, KnownFunction> knownFunctions(RawSession& s) {
    std::map<QString, KnownFunction> functions;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(s.db(), "SELECT name, builtin, narg FROM pragma_function_list", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                .toUpper();
        KnownFunction& f = functions[name];
        f.counts.insert(sqlite3_column_int(stmt, 2));
        if (sqlite3_column_int(stmt, 1) == 0) f.ours = true;
    }
    sqlite3_finalize(stmt);
    return functions;
}

// Values of every kind the functions read: NULL, numbers, texts, a date, a mask with an empty
// quoted text.
const QStringList kValues = {
    QStringLiteral("NULL"),
    QStringLiteral("1"),
    QStringLiteral("'a'"),
    QStringLiteral("-1"),
    QStringLiteral("0"),
    QStringLiteral("2.5"),
    QStringLiteral("'01/01/2024'"),
    QStringLiteral("'DD/MM/YYYY\"\"'"),
    QStringLiteral("1e300"),
    QStringLiteral("''"),
};

QString call(const QString& name, int count, int shift) {
    QStringList args;
    for (int i = 0; i < count; ++i) args << kValues[(i + shift) % kValues.size()];
    return name + u'(' + args.join(QStringLiteral(", ")) + u')';
}

// SQLite's own functions that hand pointers or files to the engine; a session never reaches
// them (the engine's authorizer refuses them), so they are not called here.
const QSet<QString> kNotCalled = {QStringLiteral("FTS3_TOKENIZER"),
                                  QStringLiteral("LOAD_EXTENSION")};

// Far more arguments than any function takes; SQLite's own limit is 127.
constexpr int kTooMany = 40;

TEST(ArgumentCounts, EveryFunctionTakesAnyCountWithoutReadingPastItsArguments) {
    RawSession s;
    static const QRegularExpression plainName(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    int calls = 0;
    for (const auto& [name, known] : knownFunctions(s)) {
        if (!plainName.match(name).hasMatch() || kNotCalled.contains(name)) continue;
        for (int count : {0, 1, 2, 3, 4, 5, 6, 7, 8, kTooMany}) {
            for (int shift = 0; shift < kValues.size(); ++shift) {
                const QString expression = call(name, count, shift);
                SCOPED_TRACE(expression.toStdString());
                const QString error = s.errorOf(expression);
                ++calls;
                const bool registered = known.counts.contains(count) || known.counts.contains(-1);
                if (!registered) {
                    EXPECT_FALSE(error.isEmpty()) << "a count it was not registered for ran";
                }
                // Our own functions (host routines aside) take no call without arguments
                // unless they were made for it.
                if (known.ours && !name.contains(QStringLiteral("__")) && count == 0 &&
                    !known.counts.contains(0)) {
                    EXPECT_FALSE(error.isEmpty()) << "took a call it cannot have meant";
                }
                if (count > 0 && shift > 0 && !registered) break;  // refused whatever the values
            }
        }
    }
    EXPECT_GT(calls, 1000);
}

TEST(ArgumentCounts, WrongCountsOfOracleFunctionsAreRefused) {
    RawSession s;
    // Each is refused before it runs (SQLite's "wrong number of arguments", which the engine
    // reports as ORA-00909) or by the function itself with ORA-00909.
    for (const char* expression : {"REGEXP_LIKE('a')",
                                   "REGEXP_REPLACE()",
                                   "REGEXP_SUBSTR('a')",
                                   "REGEXP_INSTR('a')",
                                   "REGEXP_COUNT('a')",
                                   "REPLACE('a')",
                                   "SUBSTR(0)",
                                   "INSTR()",
                                   "COALESCE()",
                                   "COALESCE(1)",
                                   "DECODE()",
                                   "DECODE(1, 2)",
                                   "GREATEST()",
                                   "LEAST()",
                                   "ORA_CONCAT()",
                                   "ORA_LISTAGG(1)",
                                   "ORA_TRIM(1)",
                                   "ORA_CAST(1)",
                                   "NVL(1)",
                                   "TO_CHAR()",
                                   "TO_DATE()",
                                   "ADD_MONTHS(1)",
                                   "SYSDATE(1)",
                                   "ORA_USER(1)",
                                   "ORA_NEXTVAL()",
                                   "TRUNC(1, 2, 3)",
                                   "REGEXP_LIKE('a', 'b', 'c', 'd')"}) {
        SCOPED_TRACE(expression);
        const QString error = s.errorOf(QString::fromUtf8(expression));
        EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-00909")) ||
                    error.contains(QStringLiteral("wrong number of arguments")))
            << error.toStdString();
    }
}

}  // namespace
}  // namespace hostdb::testing
