/*
 * Sorts a tokenized statement by its leading keyword and rejects text that holds a second
 * statement. Both functions look at tokens alone, so a keyword or semicolon inside a literal or
 * quoted name has no effect. classify first steps over labels or opening parentheses, and what it
 * stepped over narrows the kinds it accepts. Its indexing relies on the End token that tokenize
 * puts at the end of the list.
 */
#include "hostdb/translate/StatementKind.h"

#include "hostdb/core/OracleError.h"

namespace hostdb::translate {

Translation::Kind classify(const Tokens& tokens) {
    using Kind = Translation::Kind;
    std::size_t i = 0;
    // A block may start with labels: <<name>> BEGIN ...
    while (i + 4 < tokens.size() && tokens[i].isSymbol("<") && tokens[i + 1].isSymbol("<") &&
           tokens[i + 2].type == Token::Type::Word && tokens[i + 3].isSymbol(">") &&
           tokens[i + 4].isSymbol(">"))
        i += 5;
    if (i > 0) {
        if (tokens[i].isWord("BEGIN") || tokens[i].isWord("DECLARE"))
            return Translation::Kind::Block;
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
    }
    while (i < tokens.size() && tokens[i].isSymbol("(")) ++i;  // (SELECT ...) UNION ...
    const Token& first = tokens[i];
    if (first.type != Token::Type::Word)
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
    const QString& w = first.upper;
    if (w == QLatin1String("SELECT") || w == QLatin1String("WITH")) return Kind::Select;
    // Parentheses may open only a query: "(SELECT" has returned by now, while "(INSERT" is
    // refused. From here on i is 0, which is why the checks below can read the second word as
    // tokens[1].
    if (i > 0) throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
    if (w == QLatin1String("INSERT")) return Kind::Insert;
    if (w == QLatin1String("UPDATE")) return Kind::Update;
    if (w == QLatin1String("DELETE")) return Kind::Delete;
    if (w == QLatin1String("MERGE")) return Kind::Merge;
    // Must come before the DDL test, which takes every other ALTER.
    if (w == QLatin1String("ALTER") && tokens[1].isWord("SESSION")) return Kind::Other;
    if (w == QLatin1String("CREATE") || w == QLatin1String("ALTER") || w == QLatin1String("DROP") ||
        w == QLatin1String("COMMENT") || w == QLatin1String("TRUNCATE") ||
        w == QLatin1String("GRANT") || w == QLatin1String("REVOKE") || w == QLatin1String("RENAME"))
        return Kind::Ddl;
    if (w == QLatin1String("BEGIN") || w == QLatin1String("DECLARE") || w == QLatin1String("CALL"))
        return Kind::Block;
    // Must come before the general SET test further down, which would make it Other.
    if (w == QLatin1String("SET") && tokens[1].isWord("ROLE")) return Kind::SetRole;
    if (w == QLatin1String("COMMIT")) return Kind::Commit;
    if (w == QLatin1String("ROLLBACK")) return Kind::Rollback;
    if (w == QLatin1String("SAVEPOINT")) return Kind::Savepoint;
    if (w == QLatin1String("SET") || w == QLatin1String("LOCK") || w == QLatin1String("EXPLAIN"))
        return Kind::Other;
    throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
}

void requireOneStatement(const Tokens& tokens) {
    // Without a ";" this runs to the end of the list and the check passes. "SELECT 1 FROM dual; /"
    // passes too, while "COMMIT; SELECT" throws at SELECT.
    std::size_t i = 0;
    while (i < tokens.size() && !tokens[i].isSymbol(";")) ++i;
    for (; i < tokens.size() && tokens[i].type != Token::Type::End; ++i) {
        if (!tokens[i].isSymbol(";") && !tokens[i].isSymbol("/"))
            throw OracleError(911, QStringLiteral("invalid character"));
    }
}

}  // namespace hostdb::translate
