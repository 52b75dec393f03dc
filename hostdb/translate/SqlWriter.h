#pragma once

#include "hostdb/translate/Ast.h"
#include "hostdb/translate/QueryScopes.h"
#include "hostdb/translate/Translator.h"

#include <QSet>
#include <QString>

namespace hostdb::translate {

// Writes the parsed statement as SQLite text, turning Oracle's functions, pseudo-columns,
// sequences, host routines and session-private tables into their SQLite counterparts.
class SqlWriter {
  public:
    explicit SqlWriter(const TranslationCatalog& catalog) : catalog_(catalog), scopes_(catalog) {}

    // nameColumns: give every item of the select lists Oracle's column name.
    QString query(const Query& q, bool nameColumns);
    QString insert(const InsertStatement& s);
    QString update(const UpdateStatement& s);
    QString remove(const DeleteStatement& s);
    QString expr(const Expr& e);
    // An expression over the columns of one table (a CHECK condition, an index key).
    QString exprInTable(const Expr& e, const TableInfo& table);
    // The columns a query yields, with their types.
    QVector<ColumnInfo> columnsOf(const Query& q) { return scopes_.columnsOf(q); }

    // The sequences the statement names NEXTVAL of (their names without schema): every
    // NEXTVAL and CURRVAL of them gives one value per row.
    void setSequencesWithNextval(const QSet<QString>& names) { nextvalSequences_ = names; }

    // Table reference: schema.table, or temp.TABLE for a session-private table.
    QString tableName(const Name& name) const;

  private:
    QString core(const SelectCore& c, bool nameColumns);
    QString selectItem(const SelectItem& item, bool nameColumns);
    QString tableRef(const TableRef& ref);
    QString column(const Expr& e);
    // A value written as SQL, stored into a column of the table: converted to the column's
    // type and held to its declared size.
    QString storedValue(const QString& valueSql, const TableInfo& table, const QString& column);
    QString binaryChain(const Expr& e);
    // Comparisons with Oracle's implicit conversions by the operands' declared types.
    QueryScopes::ExprType comparedType(const Expr& e);
    QString comparison(const Expr& left, const QString& op, const Expr& right);
    QString inList(const Expr& e);
    QString between(const Expr& e);
    // An operand of a comparison with `other`, converted as Oracle converts it.
    QString compared(const Expr& operand, const QueryScopes::ExprType& own,
                     const QueryScopes::ExprType& other, int minimumPrecedence);
    QString call(const Expr& e);
    QString window(const Window& w);
    QString orderList(const std::vector<OrderItem>& items);
    QString child(const Expr& e, int minimumPrecedence);
    QString list(const std::vector<ExprPtr>& items, std::size_t from = 0);
    QString routineCall(const Name& name, const std::vector<ExprPtr>& args, bool tableFunction);

    // The columns that the select items of the query being written are stored into
    // (INSERT ... SELECT); null elsewhere.
    struct StoreTargets {
        const TableInfo* table = nullptr;
        QStringList columns;
    };

    const TranslationCatalog& catalog_;
    QueryScopes scopes_;
    const StoreTargets* storeTargets_ = nullptr;
    QSet<QString> nextvalSequences_;
    int sequenceOccurrences_ = 0;
    bool inSelectList_ = false;  // ROWNUM means a row number only in a select list
};

// An identifier as SQLite must see it (quoted when SQLite reserves the word).
QString sqlIdentifier(const NamePart& part);
// A text as an SQL string literal.
QString sqlString(const QString& text);
// Oracle's name of a result column: the alias or the column name, or the expression as written
// in upper case without blanks.
QString oracleColumnName(const SelectItem& item);

// Pseudo-columns written as plain words: SYSDATE, USER, ROWNUM...
bool isPseudoColumn(const Name& name);
bool isSequenceReference(const Name& name);
QStringList canonicalParts(const Name& name);

}  // namespace hostdb::translate
