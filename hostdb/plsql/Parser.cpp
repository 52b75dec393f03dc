#include "hostdb/plsql/Parser.h"

#include "hostdb/plsql/BlockCatalog.h"
#include "hostdb/plsql/PlsqlErrors.h"
#include "hostdb/translate/NameWalk.h"
#include "hostdb/translate/Parser.h"
#include "hostdb/translate/SqlWriter.h"
#include "hostdb/translate/Tokenizer.h"

#include <algorithm>

#include <QSet>

#include <initializer_list>

namespace hostdb::plsql {

namespace {

// Words that may stand bare inside a PL/SQL expression without being PL/SQL names.
const QSet<QString>& expressionKeywords() {
    static const QSet<QString> words = {
        QStringLiteral("NULL"),
        QStringLiteral("AND"),
        QStringLiteral("OR"),
        QStringLiteral("NOT"),
        QStringLiteral("IS"),
        QStringLiteral("IN"),
        QStringLiteral("LIKE"),
        QStringLiteral("ESCAPE"),
        QStringLiteral("BETWEEN"),
        QStringLiteral("CASE"),
        QStringLiteral("WHEN"),
        QStringLiteral("THEN"),
        QStringLiteral("ELSE"),
        QStringLiteral("END"),
        QStringLiteral("EXISTS"),
        QStringLiteral("SYSDATE"),
        QStringLiteral("SYSTIMESTAMP"),
        QStringLiteral("USER"),
        QStringLiteral("UID"),
        QStringLiteral("ROWNUM"),
        QStringLiteral("LEVEL"),
        QStringLiteral("DATE"),
        QStringLiteral("TIMESTAMP"),
        QStringLiteral("INTERVAL"),
        QStringLiteral("FROM"),
        QStringLiteral("AS"),
        QStringLiteral("LEADING"),
        QStringLiteral("TRAILING"),
        QStringLiteral("BOTH"),
        QStringLiteral("YEAR"),
        QStringLiteral("MONTH"),
        QStringLiteral("DAY"),
        QStringLiteral("HOUR"),
        QStringLiteral("MINUTE"),
        QStringLiteral("SECOND"),
        QStringLiteral("TO"),
        QStringLiteral("NUMBER"),
        QStringLiteral("VARCHAR2"),
        QStringLiteral("VARCHAR"),
        QStringLiteral("CHAR"),
        QStringLiteral("INTEGER"),
        QStringLiteral("DISTINCT"),
        QStringLiteral("ALL"),
        QStringLiteral("ANY"),
        QStringLiteral("SOME"),
        QStringLiteral("PRIOR"),
        QStringLiteral("CURRENT_DATE"),
        QStringLiteral("CURRENT_TIMESTAMP"),
        QStringLiteral("LOCALTIMESTAMP"),
        QStringLiteral("WITHIN"),
        QStringLiteral("GROUP"),
        QStringLiteral("ORDER"),
        QStringLiteral("BY"),
        QStringLiteral("ASC"),
        QStringLiteral("DESC"),
        QStringLiteral("OVER"),
        QStringLiteral("PARTITION"),
        QStringLiteral("NULLS"),
        QStringLiteral("FIRST"),
        QStringLiteral("LAST"),
        QStringLiteral("KEEP"),
    };
    return words;
}

// Words that begin or end statements and so never name a variable or a procedure.
const QSet<QString>& reservedWords() {
    static const QSet<QString> words = {
        QStringLiteral("BEGIN"),  QStringLiteral("END"),     QStringLiteral("IF"),
        QStringLiteral("ELSIF"),  QStringLiteral("ELSE"),    QStringLiteral("THEN"),
        QStringLiteral("LOOP"),   QStringLiteral("FOR"),     QStringLiteral("WHILE"),
        QStringLiteral("EXIT"),   QStringLiteral("DECLARE"), QStringLiteral("EXCEPTION"),
        QStringLiteral("WHEN"),   QStringLiteral("SELECT"),  QStringLiteral("INSERT"),
        QStringLiteral("UPDATE"), QStringLiteral("DELETE"),  QStringLiteral("FROM"),
        QStringLiteral("WHERE"),  QStringLiteral("NULL"),    QStringLiteral("IN"),
        QStringLiteral("IS"),     QStringLiteral("NOT"),     QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("CURSOR"),  QStringLiteral("CONSTANT"),
        QStringLiteral("INTO"),   QStringLiteral("VALUES"),  QStringLiteral("SET"),
    };
    return words;
}

struct PredefinedException {
    const char* name;
    int code;
};

constexpr PredefinedException kPredefined[] = {
    {"NO_DATA_FOUND", ora::NoDataFound},
    {"TOO_MANY_ROWS", ora::TooManyRows},
    {"ZERO_DIVIDE", ora::DivisorIsZero},
    {"DUP_VAL_ON_INDEX", ora::UniqueConstraint},
    {"VALUE_ERROR", ora::NumericOrValueError},
    {"INVALID_NUMBER", ora::InvalidNumber},
    {"INVALID_CURSOR", 1001},
    {"CURSOR_ALREADY_OPEN", 6511},
    {"LOGIN_DENIED", ora::InvalidUserPassword},
    {"TIMEOUT_ON_RESOURCE", 51},
    {"PROGRAM_ERROR", 6501},
    {"STORAGE_ERROR", 6500},
    {"ROWTYPE_MISMATCH", 6504},
    {"CASE_NOT_FOUND", 6592},
};

struct Symbol {
    enum class Kind { Variable, Record, Cursor, Exception };
    Kind kind = Kind::Variable;
    VarType type;
    bool constant = false;
    QString exceptionId;
};

enum class SqlKind { Select, Insert, Update, Delete, Merge };

VarType typeOfColumn(ColumnType type) {
    VarType t;
    switch (type) {
        case ColumnType::Number:
            t.base = VarType::Base::Number;
            break;
        case ColumnType::Text:
            t.base = VarType::Base::Text;
            break;
        case ColumnType::Date:
            t.base = VarType::Base::Date;
            break;
        default:
            t.base = VarType::Base::Any;
            break;
    }
    return t;
}

class Parser {
  public:
    Parser(Program& program, const NameCatalog& catalog)
        : prog_(program), catalog_(catalog), tables_(catalog) {
        for (const PredefinedException& p : kPredefined) {
            const QString name = QString::fromLatin1(p.name);
            prog_.exceptions.insert(name, ExceptionDef{name, p.code, false});
        }
    }

    void parseProgram() {
        QString label = parseLabels();
        if (!atWord("DECLARE") && !atWord("BEGIN")) unexpected(QStringLiteral("BEGIN or DECLARE"));
        prog_.block = parseBlock(label, true);
        acceptSymbol("/");
        if (peek().type != Token::Type::End) unexpected(QStringLiteral("end-of-file"));
    }

  private:
    // ---- tokens -------------------------------------------------------------------------
    const Token& tok(int i) const {
        const int last = static_cast<int>(prog_.tokens.size()) - 1;
        return prog_.tokens[static_cast<size_t>(i < 0 ? 0 : (i > last ? last : i))];
    }
    const Token& peek(int k = 0) const { return tok(pos_ + k); }
    bool atWord(const char* w, int k = 0) const { return peek(k).isWord(w); }
    bool atSymbol(const char* s, int k = 0) const { return peek(k).isSymbol(s); }
    bool acceptWord(const char* w) {
        if (!atWord(w)) return false;
        ++pos_;
        return true;
    }
    bool acceptSymbol(const char* s) {
        if (!atSymbol(s)) return false;
        ++pos_;
        return true;
    }
    void expectWord(const char* w) {
        if (!acceptWord(w)) unexpected(QString::fromLatin1(w));
    }
    void expectSymbol(const char* s) {
        if (!acceptSymbol(s)) unexpected(QStringLiteral("\"%1\"").arg(QString::fromLatin1(s)));
    }
    [[noreturn]] void unexpectedAt(const Token& t, const QString& expected) const {
        const QString found = t.type == Token::Type::End      ? QStringLiteral("end-of-file")
                              : t.type == Token::Type::String ? u'\'' + t.text + u'\''
                                                              : t.text;
        throw syntaxError(t.line, t.column, found, expected);
    }
    [[noreturn]] void unexpected(const QString& expected) const { unexpectedAt(peek(), expected); }

    bool isName(const Token& t) const {
        return (t.type == Token::Type::Word && !reservedWords().contains(t.upper)) ||
               t.type == Token::Type::QuotedName;
    }
    QString identifier(const QString& what) {
        if (!isName(peek())) unexpected(what);
        return prog_.tokens[static_cast<size_t>(pos_++)].upper;
    }

    // ---- scopes -------------------------------------------------------------------------
    const Symbol* lookup(const QString& name) const {
        for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
            auto found = it->constFind(name);
            if (found != it->constEnd()) return &found.value();
        }
        return nullptr;
    }
    void declare(const QString& name, const Symbol& symbol) {
        if (scopes_.back().contains(name))
            throw compileError(
                QStringLiteral("PLS-00371: at most one declaration for '%1' is permitted")
                    .arg(name));
        scopes_.back().insert(name, symbol);
    }
    void addBind(const QString& name) {
        if (!prog_.binds.contains(name)) prog_.binds.append(name);
    }

    // ---- blocks -------------------------------------------------------------------------
    QString parseLabels() {
        QString label;
        while (acceptSymbol("<<")) {
            label = identifier(QStringLiteral("a label"));
            expectSymbol(">>");
        }
        return label;
    }

    std::unique_ptr<Block> parseBlock(const QString& label, bool outermost) {
        auto block = std::make_unique<Block>();
        block->label = label;
        scopes_.emplace_back();
        scopeLabels_.push_back(label);
        if (acceptWord("DECLARE")) {
            while (!atWord("BEGIN")) block->declarations.push_back(parseDeclaration());
        }
        expectWord("BEGIN");
        block->body = parseStatements({"EXCEPTION", "END"});
        if (acceptWord("EXCEPTION")) {
            if (!atWord("WHEN")) unexpected(QStringLiteral("WHEN"));
            while (acceptWord("WHEN")) block->handlers.push_back(parseHandler(*block));
        }
        expectWord("END");
        if (isName(peek())) {  // END label
            if (peek().upper != label) unexpected(QStringLiteral("\";\""));
            ++pos_;
        }
        if (outermost)
            acceptSymbol(";");
        else
            expectSymbol(";");
        scopes_.pop_back();
        scopeLabels_.pop_back();
        return block;
    }

    Handler parseHandler(const Block& block) {
        Handler handler;
        do {
            if (acceptWord("OTHERS")) {
                handler.others = true;
            } else {
                const Token& t = peek();
                const QString name = identifier(QStringLiteral("an exception name"));
                handler.exceptionIds.append(exceptionId(name, t));
            }
        } while (acceptWord("OR"));
        if (handler.others && !handler.exceptionIds.isEmpty())
            throw compileError(QStringLiteral(
                "PLS-00484: OTHERS handler must stand alone in an exception handler"));
        for (const Handler& earlier : block.handlers) {
            if (earlier.others)
                throw compileError(QStringLiteral(
                    "PLS-00370: OTHERS handler must be last among the exception handlers of a "
                    "block"));
        }
        expectWord("THEN");
        ++handlerDepth_;
        handler.body = parseStatements({"WHEN", "END"});
        --handlerDepth_;
        return handler;
    }

    QString exceptionId(const QString& name, const Token& at) const {
        if (const Symbol* s = lookup(name)) {
            if (s->kind == Symbol::Kind::Exception) return s->exceptionId;
            unexpectedAt(at, QStringLiteral("an exception name"));
        }
        if (prog_.exceptions.contains(name) && !prog_.exceptions[name].userDefined) return name;
        throw undeclaredIdentifier(name);
    }

    // ---- declarations -------------------------------------------------------------------
    std::unique_ptr<Declaration> parseDeclaration() {
        if (peek().type == Token::Type::End) unexpected(QStringLiteral("BEGIN"));
        auto decl = std::make_unique<Declaration>();
        decl->line = peek().line;
        if (acceptWord("CURSOR")) {
            parseCursor(*decl);
            return decl;
        }
        if (acceptWord("PRAGMA")) {
            parsePragma();
            // A pragma declares nothing; keep an exception entry without a name so the list
            // stays one entry per declaration statement.
            decl->kind = Declaration::Kind::Exception;
            return decl;
        }
        for (const char* unsupported : {"TYPE", "SUBTYPE", "PROCEDURE", "FUNCTION"}) {
            if (atWord(unsupported))
                throw compileError(
                    QStringLiteral("PLS-00103: local %1 declarations are not supported by this "
                                   "database")
                        .arg(QString::fromLatin1(unsupported)));
        }
        decl->name = identifier(QStringLiteral("a declaration"));
        if (acceptWord("EXCEPTION")) {
            decl->kind = Declaration::Kind::Exception;
            decl->exceptionId =
                QStringLiteral("USER#%1:%2").arg(++exceptionCounter_).arg(decl->name);
            prog_.exceptions.insert(decl->exceptionId, ExceptionDef{decl->name, 0, true});
            expectSymbol(";");
            Symbol s;
            s.kind = Symbol::Kind::Exception;
            s.exceptionId = decl->exceptionId;
            declare(decl->name, s);
            return decl;
        }
        decl->kind = Declaration::Kind::Variable;
        decl->constant = acceptWord("CONSTANT");
        decl->type = parseType();
        if (acceptWord("NOT")) {
            expectWord("NULL");
            decl->notNull = true;
        }
        if (acceptSymbol(":=") || acceptWord("DEFAULT")) {
            if (decl->type.base == VarType::Base::Record)
                throw compileError(QStringLiteral(
                    "PLS-00382: expression is of wrong type (records take no default)"));
            decl->initial = expressionUntil({}, {";"});
        }
        expectSymbol(";");
        if (decl->constant && decl->initial.isEmpty())
            throw compileError(QStringLiteral("PLS-00322: declaration of a constant '%1' must "
                                              "contain an initialization assignment")
                                   .arg(decl->name));
        if (decl->notNull && decl->initial.isEmpty())
            throw compileError(
                QStringLiteral("PLS-00218: a variable declared NOT NULL must have "
                               "an initialization assignment"));
        Symbol s;
        s.kind = decl->type.base == VarType::Base::Record ? Symbol::Kind::Record
                                                          : Symbol::Kind::Variable;
        s.type = decl->type;
        s.constant = decl->constant;
        declare(decl->name, s);
        return decl;
    }

    void parseCursor(Declaration& decl) {
        decl.kind = Declaration::Kind::Cursor;
        decl.name = identifier(QStringLiteral("a cursor name"));
        scopes_.emplace_back();  // the parameters are visible in the query only
        scopeLabels_.emplace_back();
        if (acceptSymbol("(")) {
            do {
                CursorParam param;
                param.name = identifier(QStringLiteral("a parameter name"));
                acceptWord("IN");
                param.type = parseType(true);
                if (acceptSymbol(":=") || acceptWord("DEFAULT"))
                    param.defaultValue = expressionUntil({}, {",", ")"});
                Symbol s;
                s.type = param.type;
                s.constant = true;
                declare(param.name, s);
                decl.params.push_back(std::move(param));
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (acceptWord("RETURN")) parseType();
        expectWord("IS");
        if (!atWord("SELECT") && !atWord("WITH") && !atSymbol("("))
            unexpected(QStringLiteral("SELECT"));
        const int start = pos_;
        const int end = statementEnd();
        decl.query = sqlFragment(start, end - 1, SqlKind::Select);
        pos_ = end + 1;
        scopes_.pop_back();
        scopeLabels_.pop_back();
        Symbol s;
        s.kind = Symbol::Kind::Cursor;
        declare(decl.name, s);
    }

    void parsePragma() {
        if (!acceptWord("EXCEPTION_INIT"))
            throw compileError(
                QStringLiteral("PLS-00127: pragma %1 is not supported by this database")
                    .arg(peek().text));
        expectSymbol("(");
        const Token& at = peek();
        const QString name = identifier(QStringLiteral("an exception name"));
        const Symbol* s = lookup(name);
        if (s == nullptr || s->kind != Symbol::Kind::Exception) {
            if (s == nullptr) throw undeclaredIdentifier(name);
            unexpectedAt(at, QStringLiteral("an exception name"));
        }
        expectSymbol(",");
        const bool negative = acceptSymbol("-");
        if (peek().type != Token::Type::Number) unexpected(QStringLiteral("an error number"));
        const int code = peek().text.toInt();
        ++pos_;
        expectSymbol(")");
        expectSymbol(";");
        if (!negative && code != 100)
            throw compileError(
                QStringLiteral(
                    "PLS-00701: illegal ORACLE error number %1 for PRAGMA EXCEPTION_INIT")
                    .arg(code));
        prog_.exceptions[s->exceptionId].code = code == 100 ? ora::NoDataFound : code;
    }

    // `parameter` types (cursor parameters) take no length: VARCHAR2 alone is allowed.
    VarType parseType(bool parameter = false) {
        const Token& first = peek();
        if (!isName(first) && first.type != Token::Type::Word) unexpected(QStringLiteral("a type"));
        QStringList parts{first.upper};
        ++pos_;
        while (atSymbol(".") && isName(peek(1))) {
            parts.append(peek(1).upper);
            pos_ += 2;
        }
        if (acceptSymbol("%")) {
            if (acceptWord("TYPE")) return anchoredType(parts);
            if (acceptWord("ROWTYPE")) return rowType(parts);
            unexpected(QStringLiteral("TYPE or ROWTYPE"));
        }
        if (parts.size() > 1) throw undeclaredIdentifier(parts.join(u'.'));
        const QString& name = parts.front();
        if (name == QLatin1String("DOUBLE")) expectWord("PRECISION");
        if (name == QLatin1String("LONG")) acceptWord("RAW");
        int size1 = 0;
        int size2 = -1;
        bool sized = false;
        bool inChars = false;
        if (acceptSymbol("(")) {
            sized = true;
            if (acceptSymbol("*")) {
                size1 = 0;
            } else {
                if (peek().type != Token::Type::Number) unexpected(QStringLiteral("a size"));
                size1 = peek().text.toInt();
                ++pos_;
            }
            if (acceptSymbol(",")) {
                const bool negative = acceptSymbol("-");
                if (peek().type != Token::Type::Number) unexpected(QStringLiteral("a scale"));
                size2 = peek().text.toInt() * (negative ? -1 : 1);
                ++pos_;
            }
            inChars = acceptWord("CHAR");
            if (!inChars) acceptWord("BYTE");
            expectSymbol(")");
        }
        VarType t;
        static const QSet<QString> numbers = {
            QStringLiteral("NUMBER"),      QStringLiteral("NUMERIC"),
            QStringLiteral("DECIMAL"),     QStringLiteral("DEC"),
            QStringLiteral("FLOAT"),       QStringLiteral("REAL"),
            QStringLiteral("DOUBLE"),      QStringLiteral("BINARY_DOUBLE"),
            QStringLiteral("BINARY_FLOAT")};
        static const QSet<QString> integers = {
            QStringLiteral("INTEGER"),        QStringLiteral("INT"),
            QStringLiteral("SMALLINT"),       QStringLiteral("PLS_INTEGER"),
            QStringLiteral("BINARY_INTEGER"), QStringLiteral("NATURAL"),
            QStringLiteral("NATURALN"),       QStringLiteral("POSITIVE"),
            QStringLiteral("POSITIVEN"),      QStringLiteral("SIMPLE_INTEGER"),
            QStringLiteral("SIGNTYPE")};
        static const QSet<QString> sizedTexts = {
            QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR2"),
            QStringLiteral("CHAR"),     QStringLiteral("NCHAR"),   QStringLiteral("STRING"),
            QStringLiteral("RAW")};
        static const QSet<QString> longTexts = {QStringLiteral("LONG"), QStringLiteral("CLOB"),
                                                QStringLiteral("NCLOB")};
        if (numbers.contains(name)) {
            t.base = VarType::Base::Number;
            // NUMBER(p) holds whole numbers, NUMBER(p, s) rounds to s digits, NUMBER(*, s)
            // limits only the scale.
            if (sized && name != QLatin1String("FLOAT")) {
                t.precision = size1;
                t.scale = size2 < 0 ? 0 : size2;
            }
        } else if (integers.contains(name)) {
            t.base = VarType::Base::Integer;
        } else if (sizedTexts.contains(name)) {
            t.base = name == QLatin1String("RAW") ? VarType::Base::Any : VarType::Base::Text;
            if (!sized) {
                if (parameter)
                    size1 = 32767;
                else if (name == QLatin1String("CHAR") || name == QLatin1String("NCHAR"))
                    size1 = 1;
                else
                    throw compileError(QStringLiteral(
                        "PLS-00215: String length constraints must be in range (1 .. 32767)"));
            }
            if (size1 < 1 || size1 > 32767)
                throw compileError(QStringLiteral(
                    "PLS-00215: String length constraints must be in range (1 .. 32767)"));
            t.length = size1;
            // National character types always count characters.
            t.lengthInChars = inChars || parameter || name.startsWith(u'N');
            t.blankPadded =
                !parameter && (name == QLatin1String("CHAR") || name == QLatin1String("NCHAR"));
        } else if (longTexts.contains(name)) {
            t.base = VarType::Base::Text;
        } else if (name == QLatin1String("DATE") || name == QLatin1String("TIMESTAMP")) {
            t.base = VarType::Base::Date;
        } else if (name == QLatin1String("BOOLEAN")) {
            t.base = VarType::Base::Boolean;
        } else if (name == QLatin1String("BLOB") || name == QLatin1String("ROWID") ||
                   name == QLatin1String("UROWID")) {
            t.base = VarType::Base::Any;
        } else {
            throw undeclaredIdentifier(name);
        }
        return t;
    }

    VarType anchoredType(const QStringList& parts) {
        if (parts.size() == 1) {
            const Symbol* s = lookup(parts.front());
            if (s != nullptr &&
                (s->kind == Symbol::Kind::Variable || s->kind == Symbol::Kind::Record))
                return s->type;
            throw undeclaredIdentifier(parts.front());
        }
        if (parts.size() == 2) {
            if (const Symbol* s = lookup(parts.front());
                s != nullptr && s->kind == Symbol::Kind::Record)
                return VarType{};
        }
        const QString column = parts.back();
        if (auto columns = catalog_.tableColumns(parts.mid(0, parts.size() - 1))) {
            for (const Column& c : *columns) {
                if (c.name.compare(column, Qt::CaseInsensitive) == 0) return typeOfColumn(c.type);
            }
        }
        throw undeclaredIdentifier(parts.join(u'.'));
    }

    VarType rowType(const QStringList& parts) {
        VarType t;
        t.base = VarType::Base::Record;
        if (parts.size() == 1) {
            if (const Symbol* s = lookup(parts.front())) {
                if (s->kind == Symbol::Kind::Cursor) return t;
                if (s->kind == Symbol::Kind::Record) return s->type;
            }
        }
        auto columns = catalog_.tableColumns(parts);
        if (!columns) throw undeclaredIdentifier(parts.join(u'.'));
        for (const Column& c : *columns) t.fields.append(c.name.toUpper());
        return t;
    }

    // ---- statements ---------------------------------------------------------------------
    Statements parseStatements(std::initializer_list<const char*> stops) {
        Statements list;
        while (true) {
            bool stop = false;
            for (const char* w : stops) stop = stop || atWord(w);
            if (stop) break;
            if (peek().type == Token::Type::End) unexpected(QStringLiteral("END"));
            list.push_back(parseStatement());
        }
        if (list.empty()) unexpected(QStringLiteral("a statement"));
        return list;
    }

    std::unique_ptr<Statement> make(Statement::Kind kind, int line) {
        auto s = std::make_unique<Statement>();
        s->kind = kind;
        s->line = line;
        return s;
    }

    // Blocks, IFs, loops and CASEs nest by recursion here and wherever the block runs: the
    // depth is bounded so that no text exhausts the stack.
    class NestingGuard {
      public:
        explicit NestingGuard(int& nesting) : nesting_(nesting) {
            if (++nesting_ > kMaxNesting)
                throw compileError(
                    QStringLiteral(
                        "PLS-00123: program too large (statements nested more than %1 deep)")
                        .arg(kMaxNesting));
        }
        ~NestingGuard() { --nesting_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

      private:
        int& nesting_;
    };
    static constexpr int kMaxNesting = 255;

    std::unique_ptr<Statement> parseStatement() {
        const NestingGuard nesting(nesting_);
        const QString label = parseLabels();
        const Token& t = peek();
        const int line = t.line;
        if (t.type == Token::Type::Bind) return parseAssignment(line);
        if (t.type != Token::Type::Word && t.type != Token::Type::QuotedName)
            unexpected(QStringLiteral("a statement"));
        const QString& w = t.upper;
        using K = Statement::Kind;
        if (t.type == Token::Type::Word) {
            if (w == QLatin1String("NULL")) {
                ++pos_;
                expectSymbol(";");
                return make(K::Null, line);
            }
            if (w == QLatin1String("IF")) return parseIf(line);
            if (w == QLatin1String("FOR")) return parseFor(label, line);
            if (w == QLatin1String("WHILE") || w == QLatin1String("LOOP"))
                return parseLoop(label, line);
            if (w == QLatin1String("EXIT") || w == QLatin1String("CONTINUE"))
                return parseExit(line);
            if (w == QLatin1String("DECLARE") || w == QLatin1String("BEGIN")) {
                auto s = make(K::Block, line);
                s->block = parseBlock(label, false);
                return s;
            }
            if (w == QLatin1String("SELECT") || w == QLatin1String("WITH"))
                return parseSelectInto(line);
            if (w == QLatin1String("INSERT")) return parseDml(line, SqlKind::Insert);
            if (w == QLatin1String("UPDATE")) return parseDml(line, SqlKind::Update);
            if (w == QLatin1String("DELETE")) return parseDml(line, SqlKind::Delete);
            if (w == QLatin1String("MERGE")) return parseDml(line, SqlKind::Merge);
            if (w == QLatin1String("COMMIT")) {
                ++pos_;
                acceptWord("WORK");
                expectSymbol(";");
                return make(K::Commit, line);
            }
            if (w == QLatin1String("ROLLBACK")) {
                ++pos_;
                acceptWord("WORK");
                if (acceptWord("TO")) {
                    acceptWord("SAVEPOINT");
                    auto s = make(K::RollbackToSavepoint, line);
                    s->name = identifier(QStringLiteral("a savepoint name"));
                    expectSymbol(";");
                    return s;
                }
                expectSymbol(";");
                return make(K::Rollback, line);
            }
            if (w == QLatin1String("SAVEPOINT")) {
                ++pos_;
                auto s = make(K::Savepoint, line);
                s->name = identifier(QStringLiteral("a savepoint name"));
                expectSymbol(";");
                return s;
            }
            if (w == QLatin1String("RAISE")) return parseRaise(line);
            if (w == QLatin1String("RETURN")) {
                ++pos_;
                expectSymbol(";");
                return make(K::Return, line);
            }
            if (w == QLatin1String("OPEN") || w == QLatin1String("FETCH") ||
                w == QLatin1String("CLOSE"))
                return parseCursorStatement(line);
            if (w == QLatin1String("CASE")) return parseCase(line);
            if (w == QLatin1String("EXECUTE") || w == QLatin1String("GOTO") ||
                w == QLatin1String("FORALL") || w == QLatin1String("PIPE"))
                throw compileError(
                    QStringLiteral("PLS-00103: the %1 statement is not supported by this database")
                        .arg(w));
            if (reservedWords().contains(w)) unexpected(QStringLiteral("a statement"));
        }
        return parseAssignmentOrCall(line);
    }

    std::unique_ptr<Statement> parseIf(int line) {
        auto s = make(Statement::Kind::If, line);
        ++pos_;
        s->conditions.push_back(expressionUntil({"THEN"}, {}));
        expectWord("THEN");
        s->branches.push_back(parseStatements({"ELSIF", "ELSE", "END"}));
        while (true) {
            if (acceptWord("ELSIF")) {
                s->conditions.push_back(expressionUntil({"THEN"}, {}));
                expectWord("THEN");
                s->branches.push_back(parseStatements({"ELSIF", "ELSE", "END"}));
            } else if (acceptWord("ELSE")) {
                s->branches.push_back(parseStatements({"END"}));
                s->hasElse = true;
                break;
            } else {
                break;
            }
        }
        expectWord("END");
        expectWord("IF");
        expectSymbol(";");
        return s;
    }

    std::unique_ptr<Statement> parseCase(int line) {
        auto s = make(Statement::Kind::Case, line);
        ++pos_;
        if (!atWord("WHEN")) s->expr = expressionUntil({"WHEN"}, {});
        if (!atWord("WHEN")) unexpected(QStringLiteral("WHEN"));
        while (acceptWord("WHEN")) {
            s->conditions.push_back(expressionUntil({"THEN"}, {}));
            expectWord("THEN");
            s->branches.push_back(parseStatements({"WHEN", "ELSE", "END"}));
        }
        if (acceptWord("ELSE")) {
            s->branches.push_back(parseStatements({"END"}));
            s->hasElse = true;
        }
        expectWord("END");
        expectWord("CASE");
        expectSymbol(";");
        return s;
    }

    void parseLoopBody(Statement& s, const QString& variable, const Symbol* symbol) {
        expectWord("LOOP");
        scopes_.emplace_back();
        scopeLabels_.emplace_back();
        if (symbol != nullptr) declare(variable, *symbol);
        loopLabels_.push_back(s.label);
        s.body = parseStatements({"END"});
        loopLabels_.pop_back();
        scopes_.pop_back();
        scopeLabels_.pop_back();
        expectWord("END");
        expectWord("LOOP");
        if (isName(peek())) {
            if (peek().upper != s.label) unexpected(QStringLiteral("\";\""));
            ++pos_;
        }
        expectSymbol(";");
    }

    std::unique_ptr<Statement> parseFor(const QString& label, int line) {
        ++pos_;
        const QString variable = identifier(QStringLiteral("a loop variable"));
        expectWord("IN");
        Symbol symbol;
        std::unique_ptr<Statement> s;
        if (atSymbol("(") && (atWord("SELECT", 1) || atWord("WITH", 1))) {
            s = make(Statement::Kind::CursorLoop, line);
            const int close = matchingParen(pos_);
            s->expr = sqlFragment(pos_ + 1, close - 1, SqlKind::Select);
            pos_ = close + 1;
            symbol.kind = Symbol::Kind::Record;
            symbol.type.base = VarType::Base::Record;
        } else if (const Symbol* c = isName(peek()) ? lookup(peek().upper) : nullptr;
                   c != nullptr && c->kind == Symbol::Kind::Cursor) {
            s = make(Statement::Kind::CursorLoop, line);
            s->cursor = peek().upper;
            ++pos_;
            if (atSymbol("(")) s->args = parseArguments(nullptr);
            symbol.kind = Symbol::Kind::Record;
            symbol.type.base = VarType::Base::Record;
        } else {
            s = make(Statement::Kind::NumericLoop, line);
            s->reverse = acceptWord("REVERSE");
            s->low = expressionUntil({}, {".."});
            expectSymbol("..");
            s->high = expressionUntil({"LOOP"}, {});
            symbol.kind = Symbol::Kind::Variable;
            symbol.type.base = VarType::Base::Integer;
            symbol.constant = true;
        }
        s->label = label;
        s->name = variable;
        parseLoopBody(*s, variable, &symbol);
        return s;
    }

    std::unique_ptr<Statement> parseLoop(const QString& label, int line) {
        std::unique_ptr<Statement> s;
        if (acceptWord("WHILE")) {
            s = make(Statement::Kind::WhileLoop, line);
            s->expr = expressionUntil({"LOOP"}, {});
        } else {
            s = make(Statement::Kind::Loop, line);
        }
        s->label = label;
        parseLoopBody(*s, QString(), nullptr);
        return s;
    }

    std::unique_ptr<Statement> parseExit(int line) {
        const bool isExit = atWord("EXIT");
        auto s = make(isExit ? Statement::Kind::Exit : Statement::Kind::Continue, line);
        ++pos_;
        if (loopLabels_.empty())
            throw compileError(QStringLiteral(
                "PLS-00376: illegal EXIT/CONTINUE statement; it must appear inside a loop"));
        if (isName(peek()) && !atWord("WHEN")) {
            const Token& at = peek();
            s->label = identifier(QStringLiteral("a label"));
            if (std::find(loopLabels_.begin(), loopLabels_.end(), s->label) == loopLabels_.end())
                unexpectedAt(at, QStringLiteral("the label of an enclosing loop"));
        }
        if (acceptWord("WHEN")) s->expr = expressionUntil({}, {";"});
        expectSymbol(";");
        return s;
    }

    std::unique_ptr<Statement> parseRaise(int line) {
        ++pos_;
        auto s = make(Statement::Kind::Raise, line);
        if (!atSymbol(";")) {
            const Token& at = peek();
            const QString name = identifier(QStringLiteral("an exception name"));
            s->name = exceptionId(name, at);
        } else if (handlerDepth_ == 0) {
            throw compileError(
                QStringLiteral("PLS-00367: a RAISE statement with no exception "
                               "name must be inside an exception handler"));
        }
        expectSymbol(";");
        return s;
    }

    std::unique_ptr<Statement> parseCursorStatement(int line) {
        using K = Statement::Kind;
        const QString w = peek().upper;
        ++pos_;
        const K kind = w == QLatin1String("OPEN")    ? K::Open
                       : w == QLatin1String("FETCH") ? K::Fetch
                                                     : K::Close;
        auto s = make(kind, line);
        const Token& at = peek();
        s->cursor = identifier(QStringLiteral("a cursor name"));
        const Symbol* c = lookup(s->cursor);
        if (c == nullptr) throw undeclaredIdentifier(s->cursor);
        if (c->kind != Symbol::Kind::Cursor) unexpectedAt(at, QStringLiteral("a cursor name"));
        if (kind == K::Open && atSymbol("(")) s->args = parseArguments(nullptr);
        if (kind == K::Fetch) {
            if (atWord("BULK"))
                throw compileError(
                    QStringLiteral("PLS-00103: BULK COLLECT is not supported by this database"));
            expectWord("INTO");
            s->targets = parseTargets();
        }
        expectSymbol(";");
        return s;
    }

    std::unique_ptr<Statement> parseSelectInto(int line) {
        auto s = make(Statement::Kind::SelectInto, line);
        const int start = pos_;
        const int end = statementEnd();
        int into = -1;
        int depth = 0;
        for (int i = start; i < end; ++i) {
            const Token& t = tok(i);
            if (t.isSymbol("(")) ++depth;
            if (t.isSymbol(")")) --depth;
            if (depth == 0 && t.isWord("BULK"))
                throw compileError(
                    QStringLiteral("PLS-00103: BULK COLLECT is not supported by this database"));
            if (depth == 0 && t.isWord("INTO")) {
                into = i;
                break;
            }
        }
        if (into < 0)
            throw compileError(
                QStringLiteral("PLS-00428: an INTO clause is expected in this SELECT statement"));
        pos_ = into + 1;
        s->targets = parseTargets();
        if (!atWord("FROM")) unexpected(QStringLiteral("FROM"));
        s->expr = sqlFragment(start, end - 1, SqlKind::Select, into, pos_ - 1, &s->targets);
        pos_ = end + 1;
        return s;
    }

    std::unique_ptr<Statement> parseDml(int line, SqlKind kind) {
        auto s = make(Statement::Kind::Dml, line);
        const int start = pos_;
        const int end = statementEnd();
        for (int i = start; i < end; ++i) {
            if (tok(i).isWord("RETURNING") || tok(i).isWord("RETURN"))
                throw compileError(
                    QStringLiteral("PLS-00103: RETURNING INTO is not supported by this database"));
        }
        s->expr = sqlFragment(start, end - 1, kind);
        pos_ = end + 1;
        return s;
    }

    std::vector<Target> parseTargets() {
        std::vector<Target> targets;
        do {
            targets.push_back(parseTarget(true));
        } while (acceptSymbol(","));
        if (targets.size() > 1) {
            for (const Target& t : targets) {
                if (t.kind == Target::Kind::Variable) {
                    const Symbol* s = lookup(t.name);
                    if (s != nullptr && s->kind == Symbol::Kind::Record)
                        throw compileError(QStringLiteral(
                            "PLS-00494: coercion into multiple record targets not supported"));
                }
            }
        }
        return targets;
    }

    Target parseTarget(bool recordAllowed) {
        Target target;
        const Token& t = peek();
        if (t.type == Token::Type::Bind) {
            target.kind = Target::Kind::Bind;
            target.name = t.upper;
            addBind(t.upper);
            ++pos_;
            return target;
        }
        if (!isName(t)) unexpected(QStringLiteral("a variable"));
        const Symbol* s = lookup(t.upper);
        if (s == nullptr) {
            QStringList parts{t.upper};
            for (int i = pos_ + 1; tok(i).isSymbol(".") && isName(tok(i + 1)); i += 2)
                parts.append(tok(i + 1).upper);
            throw undeclaredIdentifierAt(t, parts.join(u'.'));
        }
        target.name = t.upper;
        ++pos_;
        if (s->kind == Symbol::Kind::Record && atSymbol(".") && isName(peek(1))) {
            target.kind = Target::Kind::Field;
            target.member = peek(1).upper;
            if (!s->type.fields.isEmpty() && !s->type.fields.contains(target.member))
                throw undeclaredComponent(target.member);
            pos_ += 2;
            return target;
        }
        if (s->kind == Symbol::Kind::Record && recordAllowed) return target;
        if (s->kind != Symbol::Kind::Variable)
            throw compileError(QStringLiteral("PLS-00321: expression '%1' is inappropriate as the "
                                              "left hand side of an assignment statement")
                                   .arg(target.name));
        if (s->constant)
            throw compileError(
                QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target")
                    .arg(target.name));
        return target;
    }

    std::unique_ptr<Statement> parseAssignment(int line) {
        auto s = make(Statement::Kind::Assign, line);
        s->target = parseTarget(false);
        expectSymbol(":=");
        s->expr = expressionUntil({}, {";"});
        expectSymbol(";");
        return s;
    }

    std::unique_ptr<Statement> parseAssignmentOrCall(int line) {
        const Token& first = peek();
        int end = pos_ + 1;
        QStringList parts{peek().upper};
        while (tok(end).isSymbol(".") && isName(tok(end + 1))) {
            parts.append(tok(end + 1).upper);
            end += 2;
        }
        if (tok(end).isSymbol(":=")) return parseAssignment(line);
        const QString display = parts.join(u'.');
        pos_ = end;
        std::unique_ptr<Statement> s;
        if (parts.size() == 1 && parts.front() == QLatin1String("RAISE_APPLICATION_ERROR") &&
            lookup(parts.front()) == nullptr) {
            s = make(Statement::Kind::RaiseApplicationError, line);
            if (!atSymbol("(")) unexpected(QStringLiteral("\"(\""));
            s->args = parseArguments(nullptr);
            if (s->args.size() < 2 || s->args.size() > 3)
                throw compileError(
                    QStringLiteral("PLS-00306: wrong number or types of arguments "
                                   "in call to 'RAISE_APPLICATION_ERROR'"));
        } else if (parts.size() == 2 && parts.front() == QLatin1String("DBMS_OUTPUT")) {
            s = make(Statement::Kind::BuiltinCall, line);
            s->name = display;
            if (atSymbol("(")) s->args = parseArguments(nullptr);
        } else {
            if (const Symbol* sym = lookup(parts.front()); sym != nullptr)
                throw compileError(
                    QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined")
                        .arg(display));
            const auto routine = catalog_.routine(parts);
            if (!routine) throw undeclaredIdentifierAt(first, display);
            if (routine->kind != NameCatalog::RoutineKind::Procedure)
                throw compileError(
                    QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined")
                        .arg(display));
            s = make(Statement::Kind::Call, line);
            s->name = routine->canonicalName;
            if (atSymbol("(")) s->args = parseArguments(&s->argTargets);
            s->argTargets.resize(s->args.size());
        }
        expectSymbol(";");
        return s;
    }

    // "(a, b, c)": one fragment per argument. Arguments that are a variable, a record field or
    // a bind variable also give the place an OUT value goes back to.
    std::vector<Fragment> parseArguments(std::vector<std::optional<Target>>* targets) {
        std::vector<Fragment> args;
        expectSymbol("(");
        if (acceptSymbol(")")) return args;
        do {
            const int start = pos_;
            Fragment f = expressionUntil({}, {",", ")"});
            int depth = 0;
            for (int i = start; i < pos_; ++i) {
                if (tok(i).isSymbol("(")) ++depth;
                if (tok(i).isSymbol(")")) --depth;
                if (depth == 0 && tok(i).isSymbol("=>"))
                    throw compileError(QStringLiteral(
                        "PLS-00103: named arguments (=>) are not supported by this database"));
            }
            if (targets != nullptr) {
                std::optional<Target> target;
                if (f.refs.size() == 1 && f.refs.front().first == f.first &&
                    f.refs.front().last == f.last) {
                    const Ref& r = f.refs.front();
                    const Symbol* sym = lookup(r.name);
                    if (r.kind == Ref::Kind::Bind) {
                        target = Target{Target::Kind::Bind, r.name, {}};
                    } else if (r.kind == Ref::Kind::Field) {
                        target = Target{Target::Kind::Field, r.name, r.member};
                    } else if (r.kind == Ref::Kind::Variable && sym != nullptr && !sym->constant) {
                        target = Target{Target::Kind::Variable, r.name, {}};
                    }
                }
                targets->push_back(target);
            }
            args.push_back(std::move(f));
        } while (acceptSymbol(","));
        expectSymbol(")");
        return args;
    }

    // ---- text ranges --------------------------------------------------------------------
    int matchingParen(int open) const {
        int depth = 0;
        for (int i = open;; ++i) {
            const Token& t = tok(i);
            if (t.type == Token::Type::End) unexpectedAt(t, QStringLiteral("\")\""));
            if (t.isSymbol("(")) ++depth;
            if (t.isSymbol(")") && --depth == 0) return i;
        }
    }

    // Index of the ";" that ends the SQL statement starting at pos_.
    int statementEnd() const {
        int depth = 0;
        for (int i = pos_;; ++i) {
            const Token& t = tok(i);
            if (t.type == Token::Type::End) unexpectedAt(t, QStringLiteral("\";\""));
            if (t.isSymbol("(")) ++depth;
            if (t.isSymbol(")")) {
                if (depth == 0) unexpectedAt(t, QStringLiteral("\";\""));
                --depth;
            }
            if (depth == 0 && t.isSymbol(";")) {
                if (i == pos_) unexpectedAt(t, QStringLiteral("a statement"));
                return i;
            }
        }
    }

    // The expression from pos_ up to (not including) the first stop at nesting level 0.
    Fragment expressionUntil(std::initializer_list<const char*> stopWords,
                             std::initializer_list<const char*> stopSymbols) {
        const int start = pos_;
        int depth = 0;
        int caseDepth = 0;
        QString expected;
        for (const char* w : stopWords) expected += QString::fromLatin1(w) + u' ';
        for (const char* sy : stopSymbols)
            expected += u'"' + QString::fromLatin1(sy) + QStringLiteral("\" ");
        expected = expected.trimmed();
        while (true) {
            const Token& t = peek();
            if (t.type == Token::Type::End) unexpected(expected);
            if (depth == 0 && caseDepth == 0) {
                bool stop = false;
                for (const char* w : stopWords) stop = stop || t.isWord(w);
                for (const char* sy : stopSymbols) stop = stop || t.isSymbol(sy);
                if (stop) break;
                if (t.isSymbol(";")) unexpected(expected);
            }
            if (t.isSymbol("(")) ++depth;
            if (t.isSymbol(")")) {
                if (depth == 0) unexpected(expected);
                --depth;
            }
            if (t.isWord("CASE")) ++caseDepth;
            if (t.isWord("END")) {
                if (caseDepth == 0) unexpected(expected);
                --caseDepth;
            }
            ++pos_;
        }
        if (pos_ == start) unexpected(QStringLiteral("an expression"));
        return analyze(start, pos_ - 1);
    }

    // ---- names ----------------------------------------------------------------------------
    [[noreturn]] void compileErrorAt(const Token& at, const QString& message) const {
        throw compileError(
            QStringLiteral("line %1, column %2:\n%3").arg(at.line).arg(at.column).arg(message));
    }

    // A PL/SQL expression: every name is the block's (variables, record fields, cursor
    // attributes, BOOLEAN literals) or a function, sequence or pseudo-column of SQL.
    Fragment analyze(int first, int last) {
        Fragment f;
        f.first = first;
        f.last = last;
        auto add = [&](Ref::Kind k, int a, int b, const QString& name, const QString& member) {
            f.refs.append(Ref{k, a, b, name, member});
        };
        for (int i = first; i <= last; ++i) {
            const Token& t = tok(i);
            if (t.type == Token::Type::Bind) {
                add(Ref::Kind::Bind, i, i, t.upper, {});
                addBind(t.upper);
                continue;
            }
            if (t.type != Token::Type::Word) continue;
            if (t.upper == QLatin1String("SELECT"))
                compileErrorAt(t,
                               QStringLiteral("PLS-00405: subquery not allowed in this context"));
            if (i > first && tok(i - 1).isSymbol(".")) continue;
            const bool hasNext = i + 1 <= last;
            const Token& next = hasNext ? tok(i + 1) : tok(static_cast<int>(prog_.tokens.size()));
            if (hasNext && next.isSymbol("%") && i + 2 <= last) {
                static const QSet<QString> attributes = {
                    QStringLiteral("FOUND"), QStringLiteral("NOTFOUND"), QStringLiteral("ROWCOUNT"),
                    QStringLiteral("ISOPEN")};
                const QString attribute = tok(i + 2).upper;
                if (attributes.contains(attribute)) {
                    const Symbol* c = lookup(t.upper);
                    if (t.upper == QLatin1String("SQL") && c == nullptr) {
                        add(Ref::Kind::SqlAttribute, i, i + 2, t.upper, attribute);
                    } else if (c != nullptr && c->kind == Symbol::Kind::Cursor) {
                        add(Ref::Kind::CursorAttribute, i, i + 2, t.upper, attribute);
                    } else {
                        throw undeclaredIdentifierAt(t, t.upper);
                    }
                    i += 2;
                    continue;
                }
            }
            const Symbol* sym = lookup(t.upper);
            if (hasNext && next.isSymbol(".") && i + 2 <= last && isName(tok(i + 2))) {
                if (sym != nullptr && sym->kind == Symbol::Kind::Record) {
                    const QString field = tok(i + 2).upper;
                    if (!sym->type.fields.isEmpty() && !sym->type.fields.contains(field))
                        throw undeclaredComponent(field);
                    add(Ref::Kind::Field, i, i + 2, t.upper, field);
                    i += 2;
                    continue;
                }
                int end = i;
                QStringList parts{t.upper};
                while (end + 2 <= last && tok(end + 1).isSymbol(".") && isName(tok(end + 2))) {
                    parts.append(tok(end + 2).upper);
                    end += 2;
                }
                // A variable named with the label of its block.
                if (parts.size() == 2) {
                    if (const Symbol* labelled = lookupLabelled(parts[0], parts[1]);
                        labelled && labelled->kind == Symbol::Kind::Variable) {
                        add(Ref::Kind::Variable, i, end, parts[1], {});
                        i = end;
                        continue;
                    }
                }
                const QString& lastPart = parts.back();
                if (sym != nullptr) throw undeclaredComponent(parts.at(1));
                if (lastPart != QLatin1String("NEXTVAL") && lastPart != QLatin1String("CURRVAL") &&
                    !catalog_.routine(parts))
                    throw undeclaredIdentifierAt(t, parts.join(u'.'));
                i = end;
                continue;
            }
            if (hasNext && next.isSymbol("(")) continue;  // a function
            if (sym != nullptr) {
                if (sym->kind == Symbol::Kind::Variable) {
                    add(Ref::Kind::Variable, i, i, t.upper, {});
                    continue;
                }
                compileErrorAt(
                    t, QStringLiteral("PLS-00382: expression '%1' is of wrong type").arg(t.upper));
            }
            if (t.upper == QLatin1String("TRUE") || t.upper == QLatin1String("FALSE")) {
                add(Ref::Kind::Boolean, i, i, t.upper, {});
                continue;
            }
            if (t.upper == QLatin1String("SQLCODE")) {
                add(Ref::Kind::SqlCode, i, i, t.upper, {});
                continue;
            }
            if (t.upper == QLatin1String("SQLERRM")) {
                add(Ref::Kind::SqlErrm, i, i, t.upper, {});
                continue;
            }
            if (!expressionKeywords().contains(t.upper)) throw undeclaredIdentifierAt(t, t.upper);
        }
        return f;
    }

    OracleError undeclaredIdentifierAt(const Token& at, const QString& name) const {
        return compileError(QStringLiteral("line %1, column %2:\nPLS-00201: identifier '%3' must "
                                           "be declared")
                                .arg(at.line)
                                .arg(at.column)
                                .arg(name));
    }

    // A variable `name` declared in the block labelled `label`.
    const Symbol* lookupLabelled(const QString& label, const QString& name) const {
        for (std::size_t i = scopes_.size(); i-- > 0;) {
            if (scopeLabels_[i] != label) continue;
            auto found = scopes_[i].constFind(name);
            return found == scopes_[i].constEnd() ? nullptr : &found.value();
        }
        return nullptr;
    }

    // Embedded SQL, parsed as SQL and its names resolved as Oracle compiles them: a name that is
    // a column of a table in scope is the column, even when a variable has the same name;
    // otherwise a variable, a record's field or a variable named with its block's label, else
    // (ORA-00904) no name at all. Tables must exist (ORA-00942); SELECT ... INTO takes as many
    // values as it has targets (ORA-00913, ORA-00947). [dropFirst, dropLast] is the INTO clause.
    Fragment sqlFragment(int first, int last, SqlKind kind, int dropFirst = -1, int dropLast = -1,
                         const std::vector<Target>* intoTargets = nullptr) {
        Fragment f;
        f.first = first;
        f.last = last;
        const Token& start = tok(first);
        const qsizetype base = start.begin;
        QString sql = prog_.text.mid(base, tok(last).end - base);
        if (dropFirst >= 0) {
            const qsizetype from = tok(dropFirst).begin - base;
            sql.replace(from, tok(dropLast).end - base - from,
                        QString(tok(dropLast).end - tok(dropFirst).begin, u' '));
            f.refs.append(Ref{Ref::Kind::Drop, dropFirst, dropLast, {}, {}});
        }
        QHash<qsizetype, int> startsAt;
        QHash<qsizetype, int> endsAt;
        for (int i = first; i <= last; ++i) {
            if (i >= dropFirst && i <= dropLast) continue;
            startsAt.insert(tok(i).begin, i);
            endsAt.insert(tok(i).end, i);
            if (tok(i).type == Token::Type::Bind) {
                f.refs.append(Ref{Ref::Kind::Bind, i, i, tok(i).upper, {}});
                addBind(tok(i).upper);
            }
        }
        // Words of PL/SQL that end or open blocks cannot stand in a SQL statement (END only
        // closes a CASE there): the statement was not ended with ";".
        int cases = 0;
        for (int i = first; i <= last; ++i) {
            const Token& t = tok(i);
            if (t.isWord("CASE")) ++cases;
            if (t.isWord("END") && cases > 0) {
                --cases;
                continue;
            }
            if (t.isWord("END") || t.isWord("BEGIN") || t.isWord("DECLARE") ||
                t.isWord("EXCEPTION") || t.isWord("ELSIF") || t.isWord("LOOP"))
                unexpectedAt(t, QStringLiteral("\";\""));
        }
        const auto sqlError = [&](const OracleError& e) -> OracleError {
            if (e.code() == ora::IdentifierMustBeDeclared) return e;
            return compileError(QStringLiteral("line %1, column %2:\nPL/SQL: %3")
                                    .arg(start.line)
                                    .arg(start.column)
                                    .arg(e.text()));
        };
        const auto tokenOf = [&](qsizetype offset) { return startsAt.value(base + offset, first); };

        translate::QueryScopes scopes(tables_);
        const auto visitColumn = [&](const translate::Expr& e, translate::QueryScopes& in) {
            const translate::Name& name = e.name;
            if (translate::isPseudoColumn(name) || translate::isSequenceReference(name)) return;
            if (in.resolve(name).column) return;  // the column wins over any variable
            const int a = tokenOf(e.begin);
            const int b = endsAt.value(base + e.end, a);
            const QString head = name[0].canonical();
            const Symbol* sym = lookup(head);
            if (name.size() == 1) {
                if (sym != nullptr && sym->kind == Symbol::Kind::Variable) {
                    f.refs.append(Ref{Ref::Kind::Variable, a, b, head, {}});
                    return;
                }
                if (head == QLatin1String("SQLCODE") || head == QLatin1String("SQLERRM")) {
                    f.refs.append(Ref{
                        head == QLatin1String("SQLCODE") ? Ref::Kind::SqlCode : Ref::Kind::SqlErrm,
                        a,
                        b,
                        head,
                        {}});
                    return;
                }
                if (sym != nullptr)
                    compileErrorAt(tok(a), QStringLiteral("PLS-00382: expression '%1' is of "
                                                          "wrong type")
                                               .arg(head));
            } else if (name.size() == 2) {
                const QString member = name[1].canonical();
                if (sym != nullptr && sym->kind == Symbol::Kind::Record) {
                    if (!sym->type.fields.isEmpty() && !sym->type.fields.contains(member))
                        throw undeclaredComponent(member);
                    f.refs.append(Ref{Ref::Kind::Field, a, b, head, member});
                    return;
                }
                if (const Symbol* labelled = lookupLabelled(head, member);
                    labelled && labelled->kind == Symbol::Kind::Variable) {
                    f.refs.append(Ref{Ref::Kind::Variable, a, b, member, {}});
                    return;
                }
            }
            if (name.size() >= 2 && tables_.resolveRoutine(translate::canonicalParts(name)))
                return;  // a function named without arguments
            QStringList quoted;
            for (const translate::NamePart& part : name) quoted << u'"' + part.canonical() + u'"';
            compileErrorAt(
                tok(a),
                QStringLiteral("PL/SQL: ORA-00904: %1: invalid identifier").arg(quoted.join(u'.')));
        };
        const auto visitTable = [&](const translate::Name& table, translate::QueryScopes& in) {
            if (!in.known(table))
                throw sqlError(OracleError(ora::TableDoesNotExist,
                                           QStringLiteral("table or view does not exist")));
        };
        translate::NameWalk walk(scopes, visitColumn, visitTable);
        try {
            const translate::Tokens tokens = translate::tokenize(sql);
            translate::Parser parser(sql, tokens, tokens.size() - 1);
            switch (kind) {
                case SqlKind::Select: {
                    const translate::QueryPtr query = parser.parseSelectStatement();
                    walk.query(*query);
                    if (intoTargets) checkIntoCount(*query, scopes, *intoTargets, start);
                    break;
                }
                case SqlKind::Insert: {
                    const translate::InsertStatement insert = parser.parseInsert();
                    walk.insert(insert);
                    checkColumns(insert.table, insert.columns, start);
                    break;
                }
                case SqlKind::Update: {
                    const translate::UpdateStatement update = parser.parseUpdate();
                    walk.update(update);
                    std::vector<translate::NamePart> targets;
                    for (const translate::Assignment& a : update.assignments)
                        targets.insert(targets.end(), a.columns.begin(), a.columns.end());
                    checkColumns(update.table, targets, start);
                    break;
                }
                case SqlKind::Delete:
                    walk.remove(parser.parseDelete());
                    break;
                case SqlKind::Merge:
                    throw OracleError(ora::InvalidSqlStatement,
                                      QStringLiteral("MERGE is not supported"));
            }
        } catch (const OracleError& e) {
            throw sqlError(e);
        }
        std::sort(f.refs.begin(), f.refs.end(),
                  [](const Ref& x, const Ref& y) { return x.first < y.first; });
        return f;
    }

    // The columns an INSERT lists or an UPDATE sets exist in its table.
    void checkColumns(const translate::Name& table, const std::vector<translate::NamePart>& columns,
                      const Token& at) {
        translate::QueryScopes scopes(tables_);
        const std::optional<TableInfo> info = scopes.table(table);
        if (!info) return;
        for (const translate::NamePart& column : columns) {
            if (!info->column(column.canonical()))
                compileErrorAt(at, QStringLiteral("PL/SQL: ORA-00904: \"%1\": invalid identifier")
                                       .arg(column.canonical()));
        }
    }

    // SELECT ... INTO: as many values as targets (a record takes all of its fields).
    void checkIntoCount(const translate::Query& query, translate::QueryScopes& scopes,
                        const std::vector<Target>& targets, const Token& at) {
        const QVector<ColumnInfo> columns = scopes.columnsOf(query);
        if (columns.isEmpty()) return;  // columns the catalog does not know
        qsizetype expected = static_cast<qsizetype>(targets.size());
        if (targets.size() == 1 && targets.front().kind == Target::Kind::Variable) {
            const Symbol* s = lookup(targets.front().name);
            if (s != nullptr && s->kind == Symbol::Kind::Record) {
                if (s->type.fields.isEmpty()) return;  // a cursor's record takes any row
                expected = s->type.fields.size();
            }
        }
        if (columns.size() > expected)
            compileErrorAt(at, QStringLiteral("PL/SQL: ORA-00913: too many values"));
        if (columns.size() < expected)
            compileErrorAt(at, QStringLiteral("PL/SQL: ORA-00947: not enough values"));
    }

    Program& prog_;
    const NameCatalog& catalog_;
    BlockCatalog tables_;
    std::vector<QString> scopeLabels_;  // the label of each scope's block ("" when none)
    int pos_ = 0;
    std::vector<QHash<QString, Symbol>> scopes_;
    std::vector<QString> loopLabels_;
    int handlerDepth_ = 0;
    int nesting_ = 0;  // statements being parsed inside one another
    int exceptionCounter_ = 0;
};

}  // namespace

Program parseBlock(const QString& text, const NameCatalog& catalog) {
    Program program;
    program.text = text;
    program.tokens = tokenize(text);
    Parser(program, catalog).parseProgram();
    return program;
}

}  // namespace hostdb::plsql
