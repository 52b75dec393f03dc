/*
 * Reads a token list into a syntax tree by recursive descent, with one method for each grammar
 * rule and pos_ as the cursor they all share. The statement methods read a whole statement and
 * insist on its end; parseQuery() and parseExpr() are the recursive entries for whatever is nested
 * inside. Expressions go down a ladder from OR through AND, NOT, comparisons, sums and products to
 * signs and primaries, so operators on a lower rung bind tighter. Errors are thrown with Oracle's
 * codes, and depth_ and operators_ bound the size of the tree over the whole statement.
 */
#include "hostdb/translate/Parser.h"

#include "hostdb/core/OracleError.h"

#include <QSet>

namespace hostdb::translate {

namespace {

// Several rules may count for one construct: a parenthesis costs two levels, its own and that of
// parseExpr(). In a select item, below the query and the outer expression, 99 nested parentheses
// reach 2 + 2 * 99 = 200 and the next one throws.
constexpr int maxDepth = 200;

// Keeps the nesting depth bounded so hostile text cannot exhaust the stack.
class DepthGuard {
  public:
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (++depth_ > maxDepth)
            throw OracleError(ora::InvalidSqlStatement,
                              QStringLiteral("statement nested too deeply"));
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    int& depth_;
};

ExprPtr makeExpr(Expr::Kind kind) {
    return std::make_unique<Expr>(kind);
}

// Operator chains (a || b || ...) nest to the left: a chain inside a parenthesis that starts
// another chain adds its length to the depth of the tree. Bounding every chain and all of them
// together bounds the depth that the tree walks and the tree's destruction recurse to.
constexpr int maxChain = 1000;
// Counted over the statement with its subqueries, while maxChain starts afresh for each chain:
// five chains of 900 operators pass that limit, but their 4500 together exceed this one.
constexpr int maxOperators = 4000;

// Called once for each operator, before its node is built. A chain may hold 1000 operators; the
// 1001st throws.
void checkChain(int& length, int& statementTotal) {
    if (++length > maxChain || ++statementTotal > maxOperators)
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("expression too complex"));
}

ExprPtr makeBinary(QString op, ExprPtr left, ExprPtr right) {
    auto e = makeExpr(Expr::Kind::Binary);
    e->text = std::move(op);
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
}

}  // namespace

// Expects upper case. These words end an unmarked alias and cannot stand as a bare column. FETCH
// and OFFSET are left out, as atRowLimit() decides about them from the token that follows.
bool isReservedWord(const QString& w) {
    static const QSet<QString> words = {
        QStringLiteral("FROM"),      QStringLiteral("WHERE"),    QStringLiteral("GROUP"),
        QStringLiteral("HAVING"),    QStringLiteral("ORDER"),    QStringLiteral("UNION"),
        QStringLiteral("INTERSECT"), QStringLiteral("MINUS"),    QStringLiteral("EXCEPT"),
        QStringLiteral("CONNECT"),   QStringLiteral("START"),    QStringLiteral("FOR"),
        QStringLiteral("ON"),        QStringLiteral("JOIN"),     QStringLiteral("INNER"),
        QStringLiteral("LEFT"),      QStringLiteral("RIGHT"),    QStringLiteral("FULL"),
        QStringLiteral("CROSS"),     QStringLiteral("NATURAL"),  QStringLiteral("USING"),
        QStringLiteral("WHEN"),      QStringLiteral("THEN"),     QStringLiteral("ELSE"),
        QStringLiteral("END"),       QStringLiteral("AND"),      QStringLiteral("OR"),
        QStringLiteral("NOT"),       QStringLiteral("IS"),       QStringLiteral("IN"),
        QStringLiteral("LIKE"),      QStringLiteral("BETWEEN"),  QStringLiteral("AS"),
        QStringLiteral("SELECT"),    QStringLiteral("WITH"),     QStringLiteral("SET"),
        QStringLiteral("VALUES"),    QStringLiteral("INTO"),     QStringLiteral("RETURNING"),
        QStringLiteral("OVER"),      QStringLiteral("ESCAPE"),   QStringLiteral("NULLS"),
        QStringLiteral("ASC"),       QStringLiteral("DESC"),     QStringLiteral("PARTITION"),
        QStringLiteral("OUTER"),     QStringLiteral("DISTINCT"), QStringLiteral("NULL"),
        QStringLiteral("BY"),
    };
    return words.contains(w);
}

// Parsing covers the tokens before `end`, which may be short of the list's full length. The list
// must hold at least one token, because peek() falls back on the last one.
Parser::Parser(const QString& sql, const Tokens& tokens, std::size_t end)
    : sql_(sql), tokens_(tokens), end_(end) {}

// ---------------------------------------------------------------------------------------------
// Token access

const Token& Parser::peek(std::size_t ahead) const {
    // Looking past the end gives the last token, so callers can look several tokens ahead without
    // a range check.
    const std::size_t k = pos_ + ahead;
    return k < end_ ? tokens_[k] : tokens_.back();
}

const Token& Parser::take() {
    // The reference points into the token list, not at the cursor, so callers may go on using a
    // token after taking it.
    const Token& t = peek();
    // The cursor stands still at the end. A loop that takes tokens until some symbol must
    // therefore test atEnd() too, or it would never finish.
    if (pos_ < end_) ++pos_;
    return t;
}

bool Parser::acceptWord(const char* word) {
    // Nothing is consumed on a mismatch, which lets callers try one alternative after another.
    if (!peek().isWord(word)) return false;
    ++pos_;
    return true;
}

bool Parser::acceptSymbol(const char* symbol) {
    if (!peek().isSymbol(symbol)) return false;
    ++pos_;
    return true;
}

void Parser::expectWord(const char* word) {
    if (!acceptWord(word)) {
        // SELECT a b c FROM t ends up here: b is taken as the alias of a, and c stands where FROM
        // was due.
        if (QLatin1String(word) == QLatin1String("FROM"))
            fail(923, QStringLiteral("FROM keyword not found where expected"));
        fail(905, QStringLiteral("missing keyword"));
    }
}

void Parser::expectSymbol(const char* symbol) {
    if (acceptSymbol(symbol)) return;
    if (QLatin1String(symbol) == QLatin1String(")"))
        fail(907, QStringLiteral("missing right parenthesis"));
    if (QLatin1String(symbol) == QLatin1String("("))
        fail(906, QStringLiteral("missing left parenthesis"));
    if (QLatin1String(symbol) == QLatin1String(",")) fail(917, QStringLiteral("missing comma"));
    fail(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
}

void Parser::expectEnd() {
    if (!atEnd()) fail(933, QStringLiteral("SQL command not properly ended"));
}

void Parser::fail(int code, const QString& message) const {
    // Throws in every case; methods such as parseNamePart() rely on that and end with a call to it
    // instead of a return.
    throw OracleError(code, message);
}

QString Parser::writtenText(std::size_t from, std::size_t to) const {
    QString text;
    // Covers the tokens from `from` up to but not including `to`. Blanks and comments between
    // tokens are dropped while letter case stays: Sum( a ) becomes Sum(a).
    for (std::size_t i = from; i < to && i < tokens_.size(); ++i)
        text += sql_.mid(tokens_[i].begin, tokens_[i].end - tokens_[i].begin);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Names

NamePart Parser::parseNamePart() {
    const Token& t = peek();
    if (t.type == Token::Type::Word) {
        take();
        return NamePart{t.text, false};
    }
    if (t.type == Token::Type::QuotedName) {
        take();
        return NamePart{t.text, true};
    }
    fail(ora::InvalidIdentifier, QStringLiteral("invalid identifier"));
}

Name Parser::parseName() {
    Name name;
    name.push_back(parseNamePart());
    // The dot is taken only when a name follows it. Otherwise it stays unread, and the caller's
    // next expectation reports the error.
    while (peek().isSymbol(".") &&
           (peek(1).type == Token::Type::Word || peek(1).type == Token::Type::QuotedName)) {
        take();
        name.push_back(parseNamePart());
    }
    return name;
}

NamePart Parser::parseOptionalAlias(bool allowAs) {
    // After AS any word will do, even a reserved one, because nothing else can follow there.
    if (allowAs && acceptWord("AS")) return parseNamePart();
    const Token& t = peek();
    if (t.type == Token::Type::QuotedName) return parseNamePart();
    // Without AS, a word that starts the next clause must not be swallowed. In FROM t FETCH FIRST
    // 5 ROWS ONLY the word FETCH opens the row limit, while in FROM t fetch it names the table.
    if (t.type == Token::Type::Word && !isReservedWord(t.upper) && !atRowLimit())
        return parseNamePart();
    // An empty text is how callers recognize that there is no alias.
    return {};
}

// ---------------------------------------------------------------------------------------------
// Statements

QueryPtr Parser::parseSelectStatement() {
    // FOR UPDATE is read here and not in parseQuery(), so it is accepted only at the outermost
    // level; inside a subquery it fails as a missing right parenthesis.
    QueryPtr query = parseQuery();
    parseForUpdate();
    expectEnd();
    return query;
}

QueryPtr Parser::parseQueryToEnd() {
    return parseSelectStatement();
}

void Parser::parseForUpdate() {
    // FOR UPDATE [OF columns] [NOWAIT | WAIT n | SKIP LOCKED]. The engine locks for a whole
    // transaction, not per row, so the columns name nothing it uses.
    if (!peek().isWord("FOR") || !peek(1).isWord("UPDATE")) return;
    pos_ += 2;
    // The lock request is kept in the parser, not in the query tree, so it has to be read from the
    // parser after the parse.
    forUpdate_ = true;
    if (acceptWord("OF")) {
        parseName();
        while (acceptSymbol(",")) parseName();
    }
    if (acceptWord("NOWAIT")) {
        lockWaitSeconds_ = 0;
        return;
    }
    if (acceptWord("WAIT")) {
        const Token& seconds = peek();
        bool whole = false;
        const int value = seconds.text.toInt(&whole);
        // The conversion fails for fractions and for numbers too big for an int, so WAIT 2.5 is
        // refused rather than rounded.
        if (seconds.type != Token::Type::Number || !whole || value < 0)
            fail(30005, QStringLiteral("missing or invalid WAIT interval"));
        take();
        lockWaitSeconds_ = value;
        return;
    }
    // The wait time keeps its initial value here, as it does for a plain FOR UPDATE.
    if (acceptWord("SKIP")) expectWord("LOCKED");
}

InsertStatement Parser::parseInsert() {
    InsertStatement s;
    expectWord("INSERT");
    expectWord("INTO");
    s.table = parseName();
    if (!peek().isSymbol("(") && !peek().isWord("VALUES") && !peek().isWord("SELECT") &&
        !peek().isWord("WITH"))
        s.alias = parseOptionalAlias(false);
    // A parenthesis opens the column list unless a query starts right behind it, as in INSERT INTO
    // t (SELECT ...).
    if (peek().isSymbol("(") && !peek(1).isWord("SELECT") && !peek(1).isWord("WITH")) {
        take();
        // Only the last part is kept, so t.c and c name the same target column.
        s.columns.push_back(parseName().back());
        while (acceptSymbol(",")) s.columns.push_back(parseName().back());
        expectSymbol(")");
    }
    if (acceptWord("VALUES")) {
        // Several rows at once is not Oracle's, but harmless and handy for test data.
        do {
            expectSymbol("(");
            s.values.push_back(parseExprList());
            expectSymbol(")");
        } while (acceptSymbol(","));
    } else if (peek().isWord("SELECT") || peek().isWord("WITH") || peek().isSymbol("(")) {
        s.query = parseQuery();
    } else {
        fail(926, QStringLiteral("missing VALUES keyword"));
    }
    // Tested before expectEnd(), which would otherwise report this clause as mere trailing text.
    if (peek().isWord("RETURNING"))
        fail(ora::InvalidSqlStatement, QStringLiteral("RETURNING is supported in blocks only"));
    expectEnd();
    return s;
}

UpdateStatement Parser::parseUpdate() {
    UpdateStatement s;
    expectWord("UPDATE");
    s.table = parseName();
    if (!peek().isWord("SET")) s.alias = parseOptionalAlias(false);
    expectWord("SET");
    do {
        Assignment a;
        if (acceptSymbol("(")) {
            a.columns.push_back(parseName().back());
            while (acceptSymbol(",")) a.columns.push_back(parseName().back());
            expectSymbol(")");
            if (!acceptSymbol("=")) fail(927, QStringLiteral("missing equal sign"));
            if (!peek().isSymbol("("))
                fail(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
            // The value has to be one parenthesized whole, such as (a, b) = (SELECT x, y FROM u),
            // so a primary is read and not a full expression. Here parsePrimary() yields a
            // subquery, a tuple or a single value in parentheses.
            a.value = parsePrimary();
        } else {
            a.columns.push_back(parseName().back());
            if (!acceptSymbol("=")) fail(927, QStringLiteral("missing equal sign"));
            a.value = parseExpr();
        }
        s.assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) s.where = parseExpr();
    if (peek().isWord("RETURNING"))
        fail(ora::InvalidSqlStatement, QStringLiteral("RETURNING is supported in blocks only"));
    expectEnd();
    return s;
}

DeleteStatement Parser::parseDelete() {
    DeleteStatement s;
    expectWord("DELETE");
    // FROM is optional in Oracle, so a missing one is no error.
    acceptWord("FROM");
    s.table = parseName();
    if (!peek().isWord("WHERE")) s.alias = parseOptionalAlias(false);
    if (acceptWord("WHERE")) s.where = parseExpr();
    if (peek().isWord("RETURNING"))
        fail(ora::InvalidSqlStatement, QStringLiteral("RETURNING is supported in blocks only"));
    expectEnd();
    return s;
}

DeleteStatement Parser::parseTruncatedTable() {
    // The cursor must already stand on the table name. The result has no WHERE, which makes it a
    // delete of all rows; the storage clause is checked and then dropped.
    DeleteStatement s;
    s.table = parseName();
    if (acceptWord("DROP") || acceptWord("REUSE")) expectWord("STORAGE");
    expectEnd();
    return s;
}

// ---------------------------------------------------------------------------------------------
// Queries

QueryPtr Parser::parseQuery() {
    // Subqueries, derived tables and WITH tables all recurse through this method, so guarding it
    // here bounds them together.
    DepthGuard guard(depth_);
    auto query = std::make_unique<Query>();
    if (peek().isWord("WITH")) parseWith(*query);
    // Terms and operators stay flat in written order, with one more term than operators: a UNION b
    // MINUS c gives three terms and the list UNION, EXCEPT. No precedence is applied at this
    // point.
    query->terms.push_back(parseTerm());
    for (;;) {
        QString op;
        if (acceptWord("UNION")) {
            op = acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        } else if (acceptWord("MINUS") || acceptWord("EXCEPT")) {
            // Both spellings become EXCEPT, the name SQLite knows for this operation.
            op = QStringLiteral("EXCEPT");
        } else if (acceptWord("INTERSECT")) {
            op = QStringLiteral("INTERSECT");
        } else {
            break;
        }
        query->setOperators.append(op);
        query->terms.push_back(parseTerm());
    }
    // parseCore() stops before ORDER, so the sort belongs to the whole compound and not to its
    // last SELECT. A term with an order of its own needs parentheses.
    if (peek().isWord("ORDER")) {
        take();
        acceptWord("SIBLINGS");
        expectWord("BY");
        query->orderBy = parseOrderList();
    }
    parseRowLimit(*query);
    return query;
}

bool Parser::atRowLimit() const {
    // OFFSET and FETCH may also be ordinary names, so the following token decides: OFFSET needs a
    // number, a bind variable or a parenthesis behind it, and FETCH needs FIRST or NEXT. Nothing
    // is consumed.
    const Token& next = peek(1);
    const bool operand =
        next.type == Token::Type::Number || next.type == Token::Type::Bind || next.isSymbol("(");
    if (peek().isWord("OFFSET")) return operand;
    return peek().isWord("FETCH") && (next.isWord("FIRST") || next.isWord("NEXT"));
}

void Parser::parseRowLimit(Query& query) {
    // [OFFSET n ROW|ROWS] [FETCH FIRST|NEXT [n] ROW|ROWS ONLY]
    if (peek().isWord("OFFSET") && atRowLimit()) {
        take();
        // A sum or product is enough here, as in OFFSET (:page - 1) * 20 ROWS; the expression ends
        // by itself at ROWS.
        query.offset = parseAdditive();
        if (!acceptWord("ROWS")) expectWord("ROW");
    }
    if (peek().isWord("FETCH") && atRowLimit()) {
        pos_ += 2;
        // The count may be left out, and FETCH FIRST ROW ONLY then means one row.
        if (peek().isWord("ROW") || peek().isWord("ROWS")) {
            auto one = makeExpr(Expr::Kind::Number);
            one->text = QStringLiteral("1");
            query.limit = std::move(one);
        } else {
            query.limit = parseAdditive();
        }
        if (peek().isWord("PERCENT"))
            fail(ora::InvalidSqlStatement, QStringLiteral("FETCH ... PERCENT is not supported"));
        if (!acceptWord("ROWS")) expectWord("ROW");
        // Reported by name, because expectWord("ONLY") would only complain about a missing
        // keyword.
        if (peek().isWord("WITH"))
            fail(ora::InvalidSqlStatement, QStringLiteral("FETCH ... WITH TIES is not supported"));
        expectWord("ONLY");
    }
}

void Parser::parseWith(Query& query) {
    expectWord("WITH");
    do {
        CommonTable table;
        table.name = parseNamePart();
        if (acceptSymbol("(")) {
            table.columns.append(parseNamePart().canonical());
            while (acceptSymbol(",")) table.columns.append(parseNamePart().canonical());
            expectSymbol(")");
        }
        expectWord("AS");
        expectSymbol("(");
        // The body is a full query and may bring its own WITH, set operators and row limit.
        table.query = parseQuery();
        expectSymbol(")");
        query.with.push_back(std::move(table));
    } while (acceptSymbol(","));
}

QueryTerm Parser::parseTerm() {
    QueryTerm term;
    // Just one of `nested` and `core` gets set, and NameWalk::query() relies on that when it picks
    // a branch. A parenthesized term may carry its own ORDER BY.
    if (acceptSymbol("(")) {
        term.nested = parseQuery();
        expectSymbol(")");
    } else if (peek().isWord("SELECT")) {
        term.core = parseCore();
    } else {
        fail(928, QStringLiteral("missing SELECT keyword"));
    }
    return term;
}

std::unique_ptr<SelectCore> Parser::parseCore() {
    auto core = std::make_unique<SelectCore>();
    expectWord("SELECT");
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) {
        core->distinct = true;
    } else {
        // ALL is the default and leaves no trace in the tree.
        acceptWord("ALL");
    }
    core->items.push_back(parseSelectItem());
    while (acceptSymbol(",")) core->items.push_back(parseSelectItem());
    // FROM is mandatory, so SELECT 1 alone fails with code 923.
    expectWord("FROM");
    core->from.push_back(parseTableRef());
    while (acceptSymbol(",")) core->from.push_back(parseTableRef());
    if (acceptWord("WHERE")) core->where = parseExpr();
    if (peek().isWord("CONNECT") || peek().isWord("START"))
        fail(ora::InvalidSqlStatement, QStringLiteral("hierarchical queries are not supported"));
    // With HAVING first, round one reads HAVING and round two GROUP BY; in the usual order round
    // one reads both and round two finds nothing.
    for (int round = 0; round < 2; ++round) {  // Oracle accepts HAVING before GROUP BY
        if (peek().isWord("GROUP") && peek(1).isWord("BY")) {
            pos_ += 2;
            core->groupBy = parseExprList();
        }
        if (acceptWord("HAVING")) core->having = parseExpr();
    }
    return core;
}

SelectItem Parser::parseSelectItem() {
    SelectItem item;
    const std::size_t from = pos_;
    if (peek().isSymbol("*")) {
        take();
        item.expr = makeExpr(Expr::Kind::Star);
    } else {
        // t.* or schema.t.*
        std::size_t k = 0;
        // Looks ahead over pairs of name and dot without consuming them. For s.t.* it stops at k =
        // 4, on the star; for t.c it stops at k = 2, on c, and the item is parsed as an expression
        // from its start.
        while ((peek(k).type == Token::Type::Word || peek(k).type == Token::Type::QuotedName) &&
               peek(k + 1).isSymbol("."))
            k += 2;
        if (k > 0 && peek(k).isSymbol("*")) {
            item.expr = makeExpr(Expr::Kind::Star);
            for (std::size_t i = 0; i < k; i += 2) {
                item.expr->name.push_back(parseNamePart());
                take();  // the dot
            }
            take();  // the star
        } else {
            item.expr = parseExpr();
        }
    }
    // Taken before the alias is read, so the text covers the expression alone.
    item.writtenText = writtenText(from, pos_);
    if (item.expr->kind != Expr::Kind::Star) item.alias = parseOptionalAlias(true);
    return item;
}

std::vector<OrderItem> Parser::parseOrderList() {
    std::vector<OrderItem> items;
    do {
        OrderItem item;
        item.expr = parseExpr();
        if (acceptWord("ASC")) {
            item.direction = QStringLiteral("ASC");
        } else if (acceptWord("DESC")) {
            item.direction = QStringLiteral("DESC");
        }
        // Direction and NULLS placement stay empty when not written, which keeps "not given" apart
        // from an explicit ASC. The window and LISTAGG orders share this method.
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST")) {
                item.nulls = QStringLiteral("NULLS FIRST");
            } else {
                expectWord("LAST");
                item.nulls = QStringLiteral("NULLS LAST");
            }
        }
        items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return items;
}

// ---------------------------------------------------------------------------------------------
// FROM

TableRefPtr Parser::parseTableRef() {
    // Joins nest to the left: a JOIN b ON p JOIN c ON q becomes a join of (a JOIN b) with c. The
    // loop goes on until no join keyword follows.
    TableRefPtr left = parseTablePrimary();
    for (;;) {
        QString type;
        if (peek().isWord("JOIN")) {
            take();
            type = QStringLiteral("JOIN");
        } else if (peek().isWord("INNER") && peek(1).isWord("JOIN")) {
            pos_ += 2;
            type = QStringLiteral("JOIN");
        } else if (peek().isWord("CROSS") && peek(1).isWord("JOIN")) {
            pos_ += 2;
            type = QStringLiteral("CROSS JOIN");
        } else if (peek().isWord("NATURAL")) {
            take();
            acceptWord("INNER");
            expectWord("JOIN");
            type = QStringLiteral("NATURAL JOIN");
        } else if (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL")) {
            // The side is copied before the following tokens are read, and gives "LEFT JOIN",
            // "RIGHT JOIN" or "FULL JOIN" whether or not OUTER was written.
            const QString side = take().upper;
            acceptWord("OUTER");
            expectWord("JOIN");
            type = side + QStringLiteral(" JOIN");
        } else {
            return left;
        }
        auto join = std::make_unique<TableRef>(TableRef::Kind::Join);
        join->joinType = type;
        join->left = std::move(left);
        // The right side is a single table or a parenthesized one, so each ON belongs to the join
        // just read.
        join->right = parseTablePrimary();
        // CROSS and NATURAL joins carry no condition; the other kinds must have ON or USING, else
        // the statement is refused.
        if (type != QLatin1String("CROSS JOIN") && type != QLatin1String("NATURAL JOIN")) {
            if (acceptWord("ON")) {
                join->on = parseExpr();
            } else if (acceptWord("USING")) {
                expectSymbol("(");
                join->usingColumns.append(parseNamePart().canonical());
                while (acceptSymbol(",")) join->usingColumns.append(parseNamePart().canonical());
                expectSymbol(")");
            } else {
                fail(905, QStringLiteral("missing keyword"));
            }
        }
        left = std::move(join);
    }
}

TableRefPtr Parser::parseTablePrimary() {
    TableRefPtr ref;
    if (peek().isSymbol("(")) {
        // A second parenthesis also counts as the start of a query, since parseTerm() unwraps
        // ((SELECT ...)) level by level.
        if (peek(1).isWord("SELECT") || peek(1).isWord("WITH") || peek(1).isSymbol("(")) {
            take();
            ref = std::make_unique<TableRef>(TableRef::Kind::Subquery);
            ref->query = parseQuery();
            expectSymbol(")");
        } else {
            take();
            ref = parseTableRef();
            expectSymbol(")");
            // A parenthesized join returns early, because it takes no alias of its own; the tables
            // inside keep theirs.
            return ref;
        }
    } else if (peek().isWord("TABLE") && peek(1).isSymbol("(")) {
        pos_ += 2;
        ref = std::make_unique<TableRef>(TableRef::Kind::Function);
        ref->call = parseExpr();
        // A function without arguments may be written without parentheses, and TABLE(f) then
        // parses as a column; hence both kinds pass.
        if (ref->call->kind != Expr::Kind::Call && ref->call->kind != Expr::Kind::Column)
            fail(ora::InvalidSqlStatement, QStringLiteral("TABLE() needs a function call"));
        expectSymbol(")");
    } else {
        ref = std::make_unique<TableRef>(TableRef::Kind::Table);
        if (peek().type != Token::Type::Word && peek().type != Token::Type::QuotedName)
            fail(903, QStringLiteral("invalid table name"));
        ref->name = parseName();
        if (peek().type == Token::Type::Symbol && peek().text == QLatin1String("@"))
            fail(ora::InvalidSqlStatement, QStringLiteral("database links are not supported"));
    }
    // Oracle allows no AS before a table alias. AS is a reserved word, so FROM t AS x leaves it
    // unread and the statement fails further on.
    ref->alias = parseOptionalAlias(false);
    return ref;
}

// ---------------------------------------------------------------------------------------------
// Expressions

std::vector<ExprPtr> Parser::parseExprList() {
    std::vector<ExprPtr> list;
    // At least one expression is required, so an empty list such as IN () fails as a missing
    // expression.
    list.push_back(parseExpr());
    while (acceptSymbol(",")) list.push_back(parseExpr());
    return list;
}

ExprPtr Parser::parseExpr() {
    // Nested expressions come back through this method, which makes it the main place where depth
    // is counted. The operator loops do not recurse, which is why their chains are counted
    // separately.
    DepthGuard guard(depth_);
    // AND is read one level down and so binds tighter: a OR b AND c becomes OR(a, AND(b, c)).
    ExprPtr left = parseAnd();
    int chain = 0;
    while (acceptWord("OR")) {
        checkChain(chain, operators_);
        left = makeBinary(QStringLiteral("OR"), std::move(left), parseAnd());
    }
    return left;
}

ExprPtr Parser::parseAnd() {
    ExprPtr left = parseNot();
    int chain = 0;
    // The AND of a BETWEEN never gets here, as parseComparison() has consumed it together with the
    // upper bound.
    while (acceptWord("AND")) {
        checkChain(chain, operators_);
        left = makeBinary(QStringLiteral("AND"), std::move(left), parseNot());
    }
    return left;
}

ExprPtr Parser::parseNot() {
    if (acceptWord("NOT")) {
        // NOT NOT x recurses without passing through parseExpr(), so it needs a guard of its own.
        // As the operand is a whole comparison, NOT a = b means NOT (a = b).
        DepthGuard guard(depth_);
        auto e = makeExpr(Expr::Kind::Unary);
        e->text = QStringLiteral("NOT");
        e->args.push_back(parseNot());
        return e;
    }
    return parseComparison();
}

ExprPtr Parser::parseComparison() {
    ExprPtr left = parseAdditive();
    int chain = 0;
    for (bool first = true;; first = false) {
        // Every round after the first follows an operator (a = b = c, x IS NULL IS NULL).
        if (!first) checkChain(chain, operators_);
        const Token& t = peek();
        if (t.type == Token::Type::Symbol &&
            (t.text == QLatin1String("=") || t.text == QLatin1String("<>") ||
             t.text == QLatin1String("!=") || t.text == QLatin1String("^=") ||
             t.text == QLatin1String("<") || t.text == QLatin1String(">") ||
             t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
            take();
            QString op = t.text;
            // The three spellings of "not equal" become one, so later steps have to know only <>.
            if (op == QLatin1String("!=") || op == QLatin1String("^=")) op = QStringLiteral("<>");
            if (peek().isWord("ANY") || peek().isWord("SOME") || peek().isWord("ALL"))
                fail(ora::InvalidSqlStatement,
                     QStringLiteral("comparisons with ANY/SOME/ALL are not supported"));
            // The right operand is a sum, not a comparison, so a chain nests to the left: a = b =
            // c becomes (a = b) = c.
            left = makeBinary(op, std::move(left), parseAdditive());
            continue;
        }
        if (t.isWord("IS")) {
            take();
            auto e = makeExpr(Expr::Kind::IsNull);
            e->negated = acceptWord("NOT");
            expectWord("NULL");
            e->args.push_back(std::move(left));
            left = std::move(e);
            continue;
        }
        bool negated = false;
        // Tells how many tokens precede the operator word: 1 for NOT IN, NOT LIKE and NOT BETWEEN,
        // else 0. The cursor moves by skip + 1 only when the operator is certain. Any other NOT is
        // left unread and ends the comparison.
        std::size_t skip = 0;
        if (t.isWord("NOT") &&
            (peek(1).isWord("IN") || peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN"))) {
            negated = true;
            skip = 1;
        }
        const Token& op = peek(skip);
        if (op.isWord("IN")) {
            pos_ += skip + 1;
            expectSymbol("(");
            ExprPtr e;
            if (peek().isWord("SELECT") || peek().isWord("WITH")) {
                e = makeExpr(Expr::Kind::InQuery);
                // In both forms of IN the tested value is the first argument; the list members
                // follow it, while a subquery goes into `query`.
                e->args.push_back(std::move(left));
                e->query = parseQuery();
            } else {
                e = makeExpr(Expr::Kind::InList);
                e->args.push_back(std::move(left));
                for (ExprPtr& member : parseExprList()) e->args.push_back(std::move(member));
            }
            expectSymbol(")");
            e->negated = negated;
            left = std::move(e);
            continue;
        }
        if (op.isWord("LIKE")) {
            pos_ += skip + 1;
            auto e = makeExpr(Expr::Kind::Like);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(parseAdditive());
            // The arguments are value, pattern and, if written, the escape character; a count of
            // three shows that ESCAPE was given.
            if (acceptWord("ESCAPE")) e->args.push_back(parseAdditive());
            left = std::move(e);
            continue;
        }
        if (op.isWord("BETWEEN")) {
            pos_ += skip + 1;
            auto e = makeExpr(Expr::Kind::Between);
            e->negated = negated;
            e->args.push_back(std::move(left));
            // The bounds are sums, so they stop at AND. In x BETWEEN 1 AND 5 AND y = 2 the first
            // AND separates the bounds, and the second is left for parseAnd().
            e->args.push_back(parseAdditive());
            expectWord("AND");
            e->args.push_back(parseAdditive());
            left = std::move(e);
            continue;
        }
        return left;
    }
}

ExprPtr Parser::parseAdditive() {
    ExprPtr left = parseMultiplicative();
    int chain = 0;
    for (;;) {
        const Token& t = peek();
        // Concatenation ranks with plus and minus, and all three group to the left: 'a' || 1 + 2
        // becomes ('a' || 1) + 2, and 10 - 4 - 3 becomes (10 - 4) - 3.
        if (t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("||")) {
            take();
            checkChain(chain, operators_);
            left = makeBinary(t.text, std::move(left), parseMultiplicative());
        } else {
            return left;
        }
    }
}

ExprPtr Parser::parseMultiplicative() {
    ExprPtr left = parseUnary();
    int chain = 0;
    for (;;) {
        const Token& t = peek();
        if (t.isSymbol("*") || t.isSymbol("/")) {
            take();
            checkChain(chain, operators_);
            // Operands are signed values, so -a * b multiplies (-a) by b. Grouping to the left
            // makes 8 / 4 * 2 equal to 4, not 1.
            left = makeBinary(t.text, std::move(left), parseUnary());
        } else {
            return left;
        }
    }
}

ExprPtr Parser::parseUnary() {
    if (peek().isSymbol("-") || peek().isSymbol("+")) {
        // A row of signs recurses straight into this method, past the guard in parseExpr().
        DepthGuard guard(depth_);
        auto e = makeExpr(Expr::Kind::Unary);
        // The sign stays a node of its own: -5 is a unary minus over the number 5, not a negative
        // literal.
        e->text = take().text;
        e->args.push_back(parseUnary());
        return e;
    }
    return parsePrimary();
}

ExprPtr Parser::parsePrimary() {
    const Token& t = peek();
    switch (t.type) {
        case Token::Type::Number: {
            take();
            auto e = makeExpr(Expr::Kind::Number);
            e->text = t.text;
            return e;
        }
        case Token::Type::String: {
            take();
            // Oracle treats the empty string as NULL, so '' enters the tree as a NULL and not as a
            // text of length zero.
            if (t.text.isEmpty()) return makeExpr(Expr::Kind::Null);
            auto e = makeExpr(Expr::Kind::String);
            e->text = t.text;
            return e;
        }
        case Token::Type::Bind: {
            take();
            auto e = makeExpr(Expr::Kind::Bind);
            // The upper-case form is stored, so :id and :ID are one variable.
            e->text = t.upper;
            return e;
        }
        case Token::Type::QuotedName:
            // A quoted name skips the keyword tests below: "CASE" in quotes is a column.
            return parseNameOrCall();
        case Token::Type::Word:
            break;
        case Token::Type::Symbol:
            if (t.isSymbol("(")) {
                take();
                DepthGuard guard(depth_);
                if (peek().isWord("SELECT") || peek().isWord("WITH")) {
                    auto e = makeExpr(Expr::Kind::Subquery);
                    e->query = parseQuery();
                    expectSymbol(")");
                    return e;
                }
                std::vector<ExprPtr> members = parseExprList();
                expectSymbol(")");
                // A single member keeps its parenthesis as a node, so the written grouping
                // survives and splitConjuncts() does not split inside it. Several members form a
                // tuple, as in (a, b) IN (...).
                auto e = makeExpr(members.size() == 1 ? Expr::Kind::Paren : Expr::Kind::Tuple);
                e->args = std::move(members);
                return e;
            }
            fail(ora::MissingExpression, QStringLiteral("missing expression"));
        default:
            fail(ora::MissingExpression, QStringLiteral("missing expression"));
    }
    // A word: keyword-led expressions first.
    if (t.isWord("NULL")) {
        take();
        return makeExpr(Expr::Kind::Null);
    }
    if (t.isWord("CASE")) return parseCase();
    if (t.isWord("EXISTS")) {
        take();
        expectSymbol("(");
        auto e = makeExpr(Expr::Kind::Exists);
        e->query = parseQuery();
        expectSymbol(")");
        return e;
    }
    // DATE introduces a literal only when a string follows; otherwise it is read as a name. The
    // text of the literal is not checked here.
    if (t.isWord("DATE") && peek(1).type == Token::Type::String) {
        take();
        auto e = makeExpr(Expr::Kind::DateLiteral);
        e->text = take().text;
        return e;
    }
    if (t.isWord("PRIOR") || t.isWord("INTERVAL") ||
        (t.isWord("TIMESTAMP") && peek(1).type == Token::Type::String))
        fail(ora::InvalidSqlStatement, t.upper + QStringLiteral(" is not supported"));
    // A reserved word passes when a parenthesis follows, so LEFT(s, 2) is read as a function call,
    // while a stray WHERE is reported as a missing expression.
    if (isReservedWord(t.upper) && !peek(1).isSymbol("("))
        fail(ora::MissingExpression, QStringLiteral("missing expression"));
    return parseNameOrCall();
}

ExprPtr Parser::parseNameOrCall() {
    const std::size_t first = pos_;
    Name name = parseName();
    if (peek().isSymbol("(")) return parseCall(std::move(name));
    auto e = makeExpr(Expr::Kind::Column);
    e->name = std::move(name);
    // The source range covers the name with its qualifiers. It is set before the (+) marker is
    // taken, since pos_ - 1 would otherwise point at the marker and stretch the range over it.
    e->begin = tokens_[first].begin;
    e->end = tokens_[pos_ - 1].end;
    if (peek().type == Token::Type::OuterMarker) {
        take();
        e->outerJoin = true;
    }
    return e;
}

ExprPtr Parser::parseCall(Name name) {
    DepthGuard guard(depth_);
    expectSymbol("(");
    // Only a plain, unquoted name can select the special syntax. For pkg.trim(x) or "TRIM"(x) the
    // string stays empty, matches none of the four and leads to an ordinary call.
    const QString function =
        name.size() == 1 && !name[0].quoted ? name[0].text.toUpper() : QString();
    if (function == QLatin1String("CAST") || function == QLatin1String("EXTRACT") ||
        function == QLatin1String("TRIM") || function == QLatin1String("LISTAGG"))
        return parseSpecialCall(function);
    auto e = makeExpr(Expr::Kind::Call);
    e->name = std::move(name);
    // The star of COUNT(*) becomes the only argument. For f() neither branch runs and the argument
    // list stays empty.
    if (peek().isSymbol("*")) {
        take();
        e->args.push_back(makeExpr(Expr::Kind::Star));
    } else if (!peek().isSymbol(")")) {
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) {
            e->distinct = true;
        } else {
            acceptWord("ALL");
        }
        e->args = parseExprList();
    }
    expectSymbol(")");
    if (peek().isWord("OVER")) {
        take();
        e->over = parseWindow();
    } else if (peek().isWord("KEEP") || peek().isWord("WITHIN")) {
        fail(ora::InvalidSqlStatement, peek().upper + QStringLiteral(" is not supported here"));
    }
    return e;
}

ExprPtr Parser::parseSpecialCall(const QString& function) {
    if (function == QLatin1String("CAST")) {
        auto e = makeExpr(Expr::Kind::Cast);
        e->args.push_back(parseExpr());
        expectWord("AS");
        const std::size_t from = pos_;
        parseNamePart();
        if (acceptSymbol("(")) {
            while (!peek().isSymbol(")") && !atEnd()) take();
            expectSymbol(")");
        }
        // The type is kept as text, in upper case and without blanks: number( 7, 2 ) becomes
        // NUMBER(7,2). What stands in the parentheses is not checked.
        e->text = writtenText(from, pos_).toUpper();
        expectSymbol(")");
        return e;
    }
    if (function == QLatin1String("EXTRACT")) {
        auto e = makeExpr(Expr::Kind::Extract);
        const Token& field = take();
        static const QStringList fields = {QStringLiteral("YEAR"),   QStringLiteral("MONTH"),
                                           QStringLiteral("DAY"),    QStringLiteral("HOUR"),
                                           QStringLiteral("MINUTE"), QStringLiteral("SECOND")};
        // The field is a fixed word and not an expression, so a bind variable or a column is
        // refused here.
        if (field.type != Token::Type::Word || !fields.contains(field.upper))
            fail(907, QStringLiteral("missing right parenthesis"));
        e->text = field.upper;
        expectWord("FROM");
        e->args.push_back(parseExpr());
        expectSymbol(")");
        return e;
    }
    if (function == QLatin1String("TRIM")) {
        QString mode;
        if (acceptWord("LEADING")) {
            mode = QStringLiteral("LEADING");
        } else if (acceptWord("TRAILING")) {
            mode = QStringLiteral("TRAILING");
        } else if (acceptWord("BOTH")) {
            mode = QStringLiteral("BOTH");
        }
        // Stays null when no characters are named. TRIM(s) leaves below as a plain call; TRIM('x'
        // FROM s) and TRIM(LEADING 'x' FROM s) set it; TRIM(LEADING FROM s) does not.
        ExprPtr set;
        if (!mode.isEmpty() && acceptWord("FROM")) {
            // TRIM(LEADING FROM s)
        } else {
            ExprPtr first = parseExpr();
            // Only now is it known what the first expression was: before FROM it is the set of
            // characters, otherwise it is the string itself.
            if (acceptWord("FROM")) {
                set = std::move(first);
            } else if (mode.isEmpty()) {
                expectSymbol(")");
                auto plain = makeExpr(Expr::Kind::Call);
                plain->name = Name{NamePart{QStringLiteral("TRIM"), false}};
                plain->args.push_back(std::move(first));
                return plain;
            } else {
                fail(905, QStringLiteral("missing keyword"));
            }
        }
        auto e = makeExpr(Expr::Kind::Trim);
        e->text = mode.isEmpty() ? QStringLiteral("BOTH") : mode;
        // The first argument may be null and the string is always the second, so code that walks
        // the arguments has to test for null.
        e->args.push_back(std::move(set));
        e->args.push_back(parseExpr());
        expectSymbol(")");
        return e;
    }
    // LISTAGG(x [, sep]) WITHIN GROUP (ORDER BY k [ASC|DESC])
    auto e = makeExpr(Expr::Kind::ListAgg);
    e->args = parseExprList();
    // One argument means no separator was given; the parser adds no default.
    if (e->args.size() > 2) fail(909, QStringLiteral("invalid number of arguments"));
    expectSymbol(")");
    expectWord("WITHIN");
    expectWord("GROUP");
    expectSymbol("(");
    expectWord("ORDER");
    expectWord("BY");
    e->order = parseOrderList();
    expectSymbol(")");
    // Checked after the list is parsed, so a second sort key gets this message instead of a
    // missing parenthesis.
    if (e->order.size() != 1)
        fail(ora::InvalidSqlStatement, QStringLiteral("LISTAGG orders by one key only"));
    if (peek().isWord("OVER"))
        fail(ora::InvalidSqlStatement, QStringLiteral("LISTAGG ... OVER is not supported"));
    return e;
}

std::unique_ptr<Window> Parser::parseWindow() {
    auto w = std::make_unique<Window>();
    expectSymbol("(");
    if (peek().isWord("PARTITION")) {
        take();
        expectWord("BY");
        w->partitionBy = parseExprList();
    }
    if (peek().isWord("ORDER")) {
        take();
        expectWord("BY");
        w->orderBy = parseOrderList();
    }
    if (peek().isWord("ROWS") || peek().isWord("RANGE")) {
        QStringList words;
        // The frame is kept as words joined by single blanks, for example ROWS BETWEEN 1 PRECEDING
        // AND CURRENT ROW; their order is not checked. The end test is needed because take() does
        // not move at the end, so an unclosed window would loop forever.
        while (!atEnd() && !peek().isSymbol(")")) {
            const Token& t = take();
            if (t.type != Token::Type::Word && t.type != Token::Type::Number)
                fail(ora::InvalidSqlStatement, QStringLiteral("invalid window frame"));
            words.append(t.type == Token::Type::Word ? t.upper : t.text);
        }
        w->frame = words.join(u' ');
    }
    expectSymbol(")");
    return w;
}

ExprPtr Parser::parseCase() {
    expectWord("CASE");
    DepthGuard guard(depth_);
    auto e = makeExpr(Expr::Kind::Case);
    // The arguments lie flat: the operand if any, then WHEN and THEN in pairs, then ELSE if any.
    // CASE x WHEN 1 THEN 'a' ELSE 'b' END gives x, 1, 'a', 'b', and only hasOperand and hasElse
    // tell a reader where the pairs begin and end.
    if (!peek().isWord("WHEN")) {
        e->hasOperand = true;
        e->args.push_back(parseExpr());
    }
    // At least one WHEN is required; without this test CASE x END would pass with no branch.
    if (!peek().isWord("WHEN")) fail(905, QStringLiteral("missing keyword"));
    while (acceptWord("WHEN")) {
        e->args.push_back(parseExpr());
        expectWord("THEN");
        e->args.push_back(parseExpr());
    }
    if (acceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(parseExpr());
    }
    expectWord("END");
    return e;
}

}  // namespace hostdb::translate
