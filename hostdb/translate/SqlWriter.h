#pragma once

#include "hostdb/translate/Ast.h"
#include "hostdb/translate/Translator.h"

#include <QString>

namespace hostdb::translate {

// Writes the parsed statement as SQLite text, turning Oracle's functions, pseudo-columns,
// sequences, host routines and session-private tables into their SQLite counterparts.
class SqlWriter {
  public:
    explicit SqlWriter(const TranslationCatalog& catalog) : catalog_(catalog) {}

    // nameColumns: give every item of the select lists Oracle's column name.
    QString query(const Query& q, bool nameColumns);
    QString insert(const InsertStatement& s);
    QString update(const UpdateStatement& s);
    QString remove(const DeleteStatement& s);
    QString expr(const Expr& e);

    // Table reference: schema.table, or temp.TABLE for a session-private table.
    QString tableName(const Name& name) const;

  private:
    QString core(const SelectCore& c, bool nameColumns);
    QString selectItem(const SelectItem& item, bool nameColumns);
    QString tableRef(const TableRef& ref);
    QString column(const Expr& e);
    // A value stored into table.column by INSERT or UPDATE.
    QString storedValue(const Expr& value, const Name& table, const NamePart& column);
    QString binaryChain(const Expr& e);
    QString call(const Expr& e);
    QString window(const Window& w);
    QString orderList(const std::vector<OrderItem>& items);
    QString child(const Expr& e, int minimumPrecedence);
    QString list(const std::vector<ExprPtr>& items, std::size_t from = 0);
    QString routineCall(const Name& name, const std::vector<ExprPtr>& args, bool tableFunction);

    const TranslationCatalog& catalog_;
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
