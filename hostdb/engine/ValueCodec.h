#pragma once

#include "hostdb/core/Values.h"

#include <QVariant>

struct sqlite3_stmt;

namespace hostdb {

// Binds one value as Oracle would see it: NULL for a null or empty text, dates as their
// stored REAL, booleans as 0/1. Returns SQLite's result code.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// The column type a declared type name stands for ("DATE", "NUMBER(10,2)", "VARCHAR2(60)").
ColumnType columnTypeFromDeclared(const char* declaredType);
// Whether a declared numeric type holds whole or decimal numbers.
NumberScale numberScaleFromDeclared(const char* declaredType);

// Reads column `col` of the current row. A REAL in the date range becomes a QDateTime unless
// the column is declared as a number; a whole number from a column declared DATE too.
QVariant readValue(sqlite3_stmt* stmt, int col, ColumnType declared);

// The type of a value as read, for columns without a declared type.
ColumnType columnTypeOfValue(const QVariant& value);

}  // namespace hostdb
