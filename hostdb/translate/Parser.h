#pragma once

#include "hostdb/translate/Ast.h"
#include "hostdb/translate/DdlAst.h"
#include "hostdb/translate/Token.h"

#include <QString>

namespace hostdb::translate {

// Recursive-descent parser of Oracle SELECT, INSERT, UPDATE and DELETE statements.
// Errors are OracleError with Oracle's code for the first thing it cannot read.
class Parser {
  public:
    Parser(const QString& sql, const Tokens& tokens, std::size_t end);

    QueryPtr parseSelectStatement();
    InsertStatement parseInsert();
    UpdateStatement parseUpdate();
    DeleteStatement parseDelete();
    // The table of TRUNCATE TABLE name [DROP|REUSE STORAGE], as a DELETE of all its rows.
    DeleteStatement parseTruncatedTable();
    // A query that runs up to `end` (a view body, CREATE TABLE ... AS SELECT).
    QueryPtr parseQueryToEnd();

    // After parseSelectStatement(): whether it ends with FOR UPDATE, and its NOWAIT (0) or
    // WAIT n (n) seconds, -1 when it names none.
    bool forUpdate() const { return forUpdate_; }
    int lockWaitSeconds() const { return lockWaitSeconds_; }
    // DDL, each statement from its first word (ParserDdl.cpp).
    CreateTableStatement parseCreateTable();
    CreateViewStatement parseCreateView();
    CreateIndexStatement parseCreateIndex();
    CreateSequenceStatement parseCreateSequence();
    DropStatement parseDrop();
    AlterTableStatement parseAlterTable();
    void parseComment();
    // "(column type ..., ...)" as a CREATE TABLE holds it, to the end: a stored declaration
    // read again.
    std::vector<ColumnDefinition> parseColumnDefinitions();

  private:
    void parseTableElements(CreateTableStatement& table);
    ColumnDefinition parseColumnDefinition(bool typeRequired);
    DeclaredType parseDeclaredType();
    // A constraint at the parser's position, if one starts here.
    bool parseConstraint(std::vector<Constraint>& into, bool tableLevel);
    void skipConstraintState();
    void skipPhysicalAttributes(bool globalTemporary, CreateTableStatement* table);
    std::vector<NamePart> parseNameList();
    qlonglong parseSignedInteger();
    QueryPtr parseQuery();
    void parseWith(Query& query);
    QueryTerm parseTerm();
    std::unique_ptr<SelectCore> parseCore();
    SelectItem parseSelectItem();
    std::vector<OrderItem> parseOrderList();
    void parseForUpdate();
    void parseRowLimit(Query& query);
    bool atRowLimit() const;

    TableRefPtr parseTableRef();
    TableRefPtr parseTablePrimary();
    NamePart parseOptionalAlias(bool allowAs);

    ExprPtr parseExpr();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parseComparison();
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePrimary();
    ExprPtr parseNameOrCall();
    ExprPtr parseCall(Name name);
    ExprPtr parseCase();
    ExprPtr parseSpecialCall(const QString& function);
    std::unique_ptr<Window> parseWindow();
    std::vector<ExprPtr> parseExprList();

    Name parseName();
    NamePart parseNamePart();
    QString writtenText(std::size_t from, std::size_t to) const;

    const Token& peek(std::size_t ahead = 0) const;
    const Token& take();
    bool atEnd() const { return pos_ >= end_; }
    bool acceptWord(const char* word);
    bool acceptSymbol(const char* symbol);
    void expectWord(const char* word);
    void expectSymbol(const char* symbol);
    void expectEnd();
    [[noreturn]] void fail(int code, const QString& message) const;

    const QString& sql_;
    const Tokens& tokens_;
    std::size_t end_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    int operators_ = 0;  // operators chained in the whole statement
    bool forUpdate_ = false;
    int lockWaitSeconds_ = -1;
};

// Words that end an expression or a table reference, so they can be no alias.
bool isReservedWord(const QString& upperWord);

}  // namespace hostdb::translate
