#pragma once

#include "hostdb/translate/Ast.h"
#include "hostdb/translate/DeclaredType.h"

#include <QString>

#include <vector>

// The parsed form of the DDL statements the engine runs.
namespace hostdb::translate {

struct Constraint {
    enum class Kind { NotNull, Null, PrimaryKey, Unique, Check, ForeignKey };
    Kind kind = Kind::NotNull;
    NamePart name;                  // CONSTRAINT name; empty text when unnamed
    std::vector<NamePart> columns;  // table constraints: the columns it covers
    ExprPtr check;                  // CHECK (condition)
    Name references;                // REFERENCES table [(columns)]
    std::vector<NamePart> referencedColumns;
    QString onDelete;  // "", "CASCADE" or "SET NULL"
};

struct ColumnDefinition {
    NamePart name;
    DeclaredType type;  // Unknown kind with an empty name when the column has no type (CTAS)
    ExprPtr defaultValue;
    std::vector<Constraint> constraints;
};

struct CreateTableStatement {
    Name name;
    bool globalTemporary = false;
    bool deleteOnCommit = true;  // ON COMMIT DELETE ROWS, Oracle's default
    std::vector<ColumnDefinition> columns;
    std::vector<Constraint> constraints;
    QueryPtr query;  // CREATE TABLE ... AS SELECT: the columns only name it
};

struct CreateViewStatement {
    Name name;
    bool orReplace = false;
    std::vector<NamePart> columns;
    QueryPtr query;
};

struct CreateIndexStatement {
    Name name;
    bool unique = false;
    Name table;
    std::vector<OrderItem> keys;
};

struct CreateSequenceStatement {
    Name name;
    qlonglong start = 1;
    bool startGiven = false;
    qlonglong increment = 1;
};

struct DropStatement {
    enum class Kind { Table, View, Index, Sequence };
    Kind kind = Kind::Table;
    Name name;
};

struct AlterTableStatement {
    enum class Action { AddColumns, DropColumns, RenameColumn, RenameTable };
    Name table;
    Action action = Action::AddColumns;
    std::vector<ColumnDefinition> columns;  // AddColumns
    std::vector<NamePart> names;            // DropColumns; RenameColumn: old, new; RenameTable
};

}  // namespace hostdb::translate
