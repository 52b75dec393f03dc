#pragma once

#include "hostdb/translate/Ast.h"
#include "hostdb/translate/DeclaredType.h"
#include "hostdb/translate/Translator.h"

#include <QHash>

#include <optional>
#include <vector>

namespace hostdb::translate {

// The tables each query block of a statement reads, innermost last, to tell what a name written
// in the statement stands for: a column of which declared type, or no column at all. Oracle's
// rules: an unqualified name is the column of the innermost block whose tables have it, a
// qualified one names the table or alias it is qualified with.
class QueryScopes {
  public:
    explicit QueryScopes(const TranslationCatalog& catalog) : catalog_(catalog) {}

    // Common table expressions visible to the blocks that follow (WITH ...); end with popWith().
    void pushWith(const std::vector<CommonTable>& with);
    void popWith(std::size_t count);
    // A query block's FROM list.
    void push(const std::vector<TableRefPtr>& from);
    // One table (the target of UPDATE, DELETE or INSERT).
    void pushTable(const Name& table, const NamePart& alias);
    // A table not in the catalog (yet): the one a CREATE TABLE declares.
    void pushColumns(const TableInfo& table);
    void pop();
    std::size_t depth() const { return scopes_.size(); }

    struct Resolution {
        bool column = false;    // the name is a column of a table in scope
        bool certain = true;    // false when a table in scope has columns the catalog does not know
        DeclaredType type;      // the column's declaration (Unknown for expressions)
        std::size_t level = 0;  // the scope it was found in (0 = outermost)
    };
    Resolution resolve(const Name& name);

    // The type of an expression as far as declarations and literals tell it.
    // Column: a column whose declaration is not known.
    enum class Shape { Unknown, Number, Text, CharLiteral, Char, Date, Bind, Null, Column };
    struct ExprType {
        Shape shape = Shape::Unknown;
        DeclaredType declared;  // for Char/Text/Number/Date columns
    };
    ExprType typeOf(const Expr& e);

    // The columns a query yields, with their types (a derived table, an INSERT ... SELECT).
    QVector<ColumnInfo> columnsOf(const Query& query);

    // The catalog's table for a name as written in FROM (nullopt when unknown).
    std::optional<TableInfo> table(const Name& name) const;
    // Whether a name in FROM stands for a table: a common table expression or one the catalog
    // knows.
    bool known(const Name& name) const;

  private:
    struct Entry {
        QString alias;      // canonical alias, or the table's own name
        QString tableName;  // canonical table name (for "schema.table.column")
        QString schema;     // canonical schema when the table was written with one
        QVector<ColumnInfo> columns;
        bool known = true;  // the columns are known
    };
    void addRef(const TableRef& ref, std::vector<Entry>& entries);

    const TranslationCatalog& catalog_;
    std::vector<std::vector<Entry>> scopes_;
    std::vector<std::pair<QString, QVector<ColumnInfo>>> with_;  // CTE name -> columns
};

}  // namespace hostdb::translate
