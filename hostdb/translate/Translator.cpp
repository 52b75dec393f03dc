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

namespace hostdb {

using namespace translate;

namespace {

constexpr std::size_t cacheCapacity = 4096;

// Drops the statement terminators a script may carry (";" and a lone "/").
std::size_t statementEnd(const Tokens& tokens) {
    std::size_t end = tokens.size() - 1;  // the End token
    while (end > 0 && (tokens[end - 1].isSymbol(";") || tokens[end - 1].isSymbol("/"))) --end;
    return end;
}

QString savepointText(const Tokens& tokens, std::size_t end) {
    if (end != 2 || tokens[1].type == Token::Type::End)
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SAVEPOINT"));
    return QStringLiteral("SAVEPOINT ") + tokens[1].upper;
}

QString rollbackText(const Tokens& tokens, std::size_t end) {
    std::size_t i = 1;
    if (i < end && tokens[i].isWord("WORK")) ++i;
    if (i == end) return QStringLiteral("ROLLBACK");
    if (!tokens[i].isWord("TO"))
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid ROLLBACK"));
    ++i;
    if (i < end && tokens[i].isWord("SAVEPOINT")) ++i;
    if (i + 1 != end || tokens[i].type != Token::Type::Word)
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid ROLLBACK"));
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + tokens[i].upper;
}

}  // namespace

struct Translator::Impl {
    explicit Impl(const TranslationCatalog& c) : catalog(c), cache(cacheCapacity) {}

    Translation translateUncached(const QString& sql) const {
        const Tokens tokens = tokenize(sql);
        Translation result;
        result.kind = classify(tokens);
        if (result.kind != Translation::Kind::Block || tokens[0].isWord("CALL"))
            requireOneStatement(tokens);
        result.parameters = bindNames(tokens);
        const std::size_t end = statementEnd(tokens);
        switch (result.kind) {
            case Translation::Kind::Block:
                // CALL p(args) runs as the block that calls the procedure.
                if (tokens[0].isWord("CALL")) {
                    result.text = QStringLiteral("BEGIN ") + rewriteAsWritten(sql, tokens, 1, end) +
                                  QStringLiteral("; END;");
                    break;
                }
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
                result.forUpdate = parser.forUpdate();
                result.lockWaitSeconds = parser.lockWaitSeconds();
                walkQuery(*query, coreRewrites());
                result.text = SqlWriter(catalog).query(*query, true);
                break;
            }
            case Translation::Kind::Insert: {
                InsertStatement statement = Parser(sql, tokens, end).parseInsert();
                walkInsert(statement, coreRewrites());
                result.text = SqlWriter(catalog).insert(statement);
                break;
            }
            case Translation::Kind::Update: {
                UpdateStatement statement = Parser(sql, tokens, end).parseUpdate();
                walkUpdate(statement, coreRewrites());
                result.text = SqlWriter(catalog).update(statement);
                break;
            }
            case Translation::Kind::Delete: {
                DeleteStatement statement = Parser(sql, tokens, end).parseDelete();
                walkDelete(statement, coreRewrites());
                result.text = SqlWriter(catalog).remove(statement);
                break;
            }
            case Translation::Kind::Ddl:
                if (tokens[0].isWord("TRUNCATE")) {
                    // SQLite has no TRUNCATE; emptying the table is what it does.
                    if (end < 3 || !tokens[1].isWord("TABLE"))
                        throw OracleError(ora::InvalidSqlStatement,
                                          QStringLiteral("invalid TRUNCATE"));
                    Tokens body(tokens.begin() + 2,
                                tokens.begin() + static_cast<std::ptrdiff_t>(end));
                    body.push_back(tokens.back());
                    result.text = SqlWriter(catalog).remove(
                        Parser(sql, body, body.size() - 1).parseTruncatedTable());
                    break;
                }
                result.text = translateDdl(sql, tokens, end, [&](std::size_t from) {
                    Tokens body(tokens.begin() + static_cast<std::ptrdiff_t>(from),
                                tokens.begin() + static_cast<std::ptrdiff_t>(end));
                    body.push_back(tokens.back());
                    QueryPtr query = Parser(sql, body, body.size() - 1).parseQueryToEnd();
                    walkQuery(*query, coreRewrites());
                    return SqlWriter(catalog).query(*query, true);
                });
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
    CoreVisitor coreRewrites() const {
        return [this](SelectCore& core, Query& owner) {
            rewriteOuterJoins(core);
            std::vector<OrderItem>* orderBy = owner.terms.size() == 1 ? &owner.orderBy : nullptr;
            rewriteRownum(core, orderBy, [this](const Name& name) { return isPlainColumn(name); });
        };
    }

    bool isPlainColumn(const Name& name) const {
        if (isPseudoColumn(name) || isSequenceReference(name)) return false;
        return name.size() < 2 || !catalog.resolveRoutine(canonicalParts(name));
    }

    const TranslationCatalog& catalog;
    TranslationCache cache;
};

Translator::Translator(const TranslationCatalog& catalog)
    : impl_(std::make_unique<Impl>(catalog)) {}

Translator::~Translator() = default;

Translation Translator::translate(const QString& oracleSql) {
    if (auto cached = impl_->cache.find(oracleSql)) return *cached;
    Translation result = impl_->translateUncached(oracleSql);
    // SET ROLE carries a password: it is not kept around in the cache.
    if (result.kind != Translation::Kind::SetRole) impl_->cache.store(oracleSql, result);
    return result;
}

void Translator::clearCache() {
    impl_->cache.clear();
}

}  // namespace hostdb
