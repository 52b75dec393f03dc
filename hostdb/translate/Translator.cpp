/*
 * Turns one Oracle statement into a Translation for SQLite. A cache lookup by statement text comes
 * first; on a miss the text is tokenized and classified, and the kind picks the path. Queries and
 * DML are parsed to a tree, rewritten in place and written out again, transaction statements are
 * rebuilt from their tokens, and blocks and SET ROLE keep their Oracle text without comments. The
 * token list and the end index, which leaves out trailing terminators, are shared by these steps.
 * Errors leave as exceptions before anything is stored, so a refused statement is examined again
 * on each call.
 */
#include "hostdb/translate/Translator.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/translate/AstWalk.h"
#include "hostdb/translate/Ddl.h"
#include "hostdb/translate/OuterJoins.h"
#include "hostdb/translate/Parser.h"
#include "hostdb/translate/Rownum.h"
#include "hostdb/translate/SqlWriter.h"
#include "hostdb/translate/StatementKind.h"
#include "hostdb/translate/TextRewrite.h"
#include "hostdb/translate/Tokenizer.h"
#include "hostdb/translate/TranslationCache.h"

#include <QSet>

namespace hostdb {

using namespace translate;

namespace {

constexpr std::size_t cacheCapacity = 4096;

// Drops the statement terminators a script may carry (";" and a lone "/").
std::size_t statementEnd(const Tokens& tokens) {
    // Relies on the token list being non-empty and closed by an End token. Any mix of trailing
    // terminators goes: for COMMIT ; / the index falls from 3 to 1. Text made only of terminators
    // gives 0.
    std::size_t end = tokens.size() - 1;  // the End token
    while (end > 0 && (tokens[end - 1].isSymbol(";") || tokens[end - 1].isSymbol("/"))) --end;
    return end;
}

QString savepointText(const Tokens& tokens, std::size_t end) {
    // Exactly the keyword and one name may remain: SAVEPOINT a; has end 2 and passes, while
    // SAVEPOINT alone has end 1 and is refused.
    if (end != 2 || tokens[1].type == Token::Type::End)
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SAVEPOINT"));
    return QStringLiteral("SAVEPOINT ") + tokens[1].upper;
}

// The sequences whose NEXTVAL the statement names (the name before ".NEXTVAL").
QSet<QString> sequencesWithNextval(const Tokens& tokens) {
    QSet<QString> names;
    // Starts at 2 because a match looks back two tokens, at the dot and the name. For
    // S.SEQ.NEXTVAL only SEQ is collected; the schema is dropped.
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        if (!tokens[i].isWord("NEXTVAL") || !tokens[i - 1].isSymbol(".")) continue;
        const Token& name = tokens[i - 2];
        // An unquoted name is folded to upper case, a quoted one keeps its case, so seq and SEQ
        // are one entry but "seq" is another.
        if (name.type == Token::Type::Word) names.insert(name.upper);
        if (name.type == Token::Type::QuotedName) names.insert(name.text);
    }
    return names;
}

QString rollbackText(const Tokens& tokens, std::size_t end) {
    std::size_t i = 1;
    // WORK and, further down, SAVEPOINT are optional words. ROLLBACK WORK TO SAVEPOINT a moves i
    // from 1 to 4 and yields ROLLBACK TO SAVEPOINT A.
    if (i < end && tokens[i].isWord("WORK")) ++i;
    if (i == end) return QStringLiteral("ROLLBACK");
    if (!tokens[i].isWord("TO"))
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid ROLLBACK"));
    ++i;
    if (i < end && tokens[i].isWord("SAVEPOINT")) ++i;
    // One unquoted name must be the last token. The index test comes first, so ROLLBACK TO, where
    // i equals end, is refused without reading a name.
    if (i + 1 != end || tokens[i].type != Token::Type::Word)
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid ROLLBACK"));
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + tokens[i].upper;
}

}  // namespace

// The state behind Translator. Translation itself works only from its arguments and leaves the
// cache alone; lookup and storing belong to Translator::translate.
struct Translator::Impl {
    explicit Impl(const TranslationCatalog& c) : defaultCatalog(c), cache(cacheCapacity) {}

    Translation translateUncached(const QString& sql, const TranslationCatalog& catalog) const {
        const Tokens tokens = tokenize(sql);
        Translation result;
        result.kind = classify(tokens);
        // A block has semicolons of its own, so it skips the single-statement check. CALL is
        // classified as a block too but is a single statement, hence the exception.
        if (result.kind != Translation::Kind::Block || tokens[0].isWord("CALL"))
            requireOneStatement(tokens);
        result.parameters = bindNames(tokens);
        const std::size_t end = statementEnd(tokens);
        const QSet<QString> nextval = sequencesWithNextval(tokens);
        // Builds a fresh writer per call, already told which sequences the statement advances with
        // NEXTVAL.
        const auto writer = [&catalog, &nextval] {
            SqlWriter w(catalog);
            w.setSequencesWithNextval(nextval);
            return w;
        };
        switch (result.kind) {
            case Translation::Kind::Block:
                // CALL p(args) runs as the block that calls the procedure.
                if (tokens[0].isWord("CALL")) {
                    // The range starts after CALL and stops before the terminators, since the
                    // wrapper adds its own semicolon: CALL p(1); becomes BEGIN p(1); END;
                    result.text = QStringLiteral("BEGIN ") + rewriteAsWritten(sql, tokens, 1, end) +
                                  QStringLiteral("; END;");
                    break;
                }
                // Works from the whole text and not from the trimmed token range, which would lose
                // the semicolon that closes END;
                result.text = withoutComments(sql).trimmed();
                break;
            case Translation::Kind::SetRole:
                result.text = withoutComments(sql).trimmed();
                break;
            case Translation::Kind::Commit:
                result.text = QStringLiteral("COMMIT");
                break;
            case Translation::Kind::Rollback:
                result.text = rollbackText(tokens, end);
                break;
            case Translation::Kind::Savepoint:
                result.text = savepointText(tokens, end);
                break;
            case Translation::Kind::Select: {
                Parser parser(sql, tokens, end);
                QueryPtr query = parser.parseSelectStatement();
                // The lock settings are read from the parser, so they are valid only once the
                // statement has been parsed.
                result.forUpdate = parser.forUpdate();
                result.lockWaitSeconds = parser.lockWaitSeconds();
                // The rewrites change the tree itself and must run before the writer turns it into
                // text.
                walkQuery(*query, coreRewrites(catalog));
                result.text = writer().query(*query, true);
                break;
            }
            case Translation::Kind::Insert: {
                InsertStatement statement = Parser(sql, tokens, end).parseInsert();
                walkInsert(statement, coreRewrites(catalog));
                result.text = writer().insert(statement);
                break;
            }
            case Translation::Kind::Update: {
                UpdateStatement statement = Parser(sql, tokens, end).parseUpdate();
                walkUpdate(statement, coreRewrites(catalog));
                result.text = writer().update(statement);
                break;
            }
            case Translation::Kind::Delete: {
                DeleteStatement statement = Parser(sql, tokens, end).parseDelete();
                walkDelete(statement, coreRewrites(catalog));
                result.text = writer().remove(statement);
                break;
            }
            case Translation::Kind::Ddl:
                if (tokens[0].isWord("TRUNCATE")) {
                    // SQLite has no TRUNCATE; emptying the table is what it does.
                    if (end < 3 || !tokens[1].isWord("TABLE"))
                        throw OracleError(ora::InvalidSqlStatement,
                                          QStringLiteral("invalid TRUNCATE"));
                    // Keeps only what follows TRUNCATE TABLE. For TRUNCATE TABLE t; end is 3, so
                    // the body is t plus the End token added back below, and the parser gets 1 as
                    // its end.
                    Tokens body(tokens.begin() + 2,
                                tokens.begin() + static_cast<std::ptrdiff_t>(end));
                    body.push_back(tokens.back());
                    result.text = SqlWriter(catalog).remove(
                        Parser(sql, body, body.size() - 1).parseTruncatedTable());
                    break;
                }
                translateDdl(sql, tokens, end, catalog, result);
                break;
            case Translation::Kind::Merge:
                throw OracleError(ora::InvalidSqlStatement,
                                  QStringLiteral("MERGE is not supported"));
            case Translation::Kind::Other:
                result.text = rewriteAsWritten(sql, tokens, 0, end);
                break;
        }
        return result;
    }

    // Old-style outer joins first: the ROWNUM rewrite may move the FROM clause into a subquery.
    static CoreVisitor coreRewrites(const TranslationCatalog& catalog) {
        return [&catalog](SelectCore& core, Query& owner) {
            rewriteOuterJoins(core);
            // With several terms, as in a UNION, the ORDER BY sorts the combined result and not
            // this core, so the ROWNUM rewrite gets no ordering to work with.
            std::vector<OrderItem>* orderBy = owner.terms.size() == 1 ? &owner.orderBy : nullptr;
            rewriteRownum(core, orderBy, [&catalog](const Name& name) {
                // Tells the rewrite which names to treat as columns. Pseudo-columns and sequence
                // references are not; a single-part name otherwise is, without asking the catalog;
                // a dotted name is unless it resolves to a host routine.
                if (isPseudoColumn(name) || isSequenceReference(name)) return false;
                return name.size() < 2 || !catalog.resolveRoutine(canonicalParts(name));
            });
        };
    }

    // Held by reference: the catalog given to the constructor must outlive the translator.
    const TranslationCatalog& defaultCatalog;
    TranslationCache cache;
};

Translator::Translator(const TranslationCatalog& catalog)
    : impl_(std::make_unique<Impl>(catalog)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Translator::~Translator() = default;

Translation Translator::translate(const QString& oracleSql) {
    return translate(oracleSql, impl_->defaultCatalog);
}

Translation Translator::translate(const QString& oracleSql, const TranslationCatalog& catalog) {
    // The catalog is not part of the key, so on a hit the one passed in is not consulted.
    if (auto cached = impl_->cache.find(oracleSql)) return *cached;
    // Lookup and storing are separate steps, so two threads that miss on the same text may both
    // translate it.
    Translation result = impl_->translateUncached(oracleSql, catalog);
    // SET ROLE carries a password: it is not kept around in the cache.
    if (result.kind != Translation::Kind::SetRole) impl_->cache.store(oracleSql, result);
    return result;
}

void Translator::clearCache() {
    impl_->cache.clear();
}

}  // namespace hostdb
