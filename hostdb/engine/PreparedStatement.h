#pragma once

#include "hostdb/core/Values.h"
#include "hostdb/translate/Translator.h"

#include <QStringList>
#include <QVector>

#include <sqlite3.h>

namespace hostdb {

// A translated statement and, for queries and DML, its prepared SQLite statement.
struct PreparedStatement {
    Translation translation;
    sqlite3_stmt* stmt = nullptr;
    QVector<Column> columns;     // names and declared types
    QStringList parameterNames;  // per SQLite parameter index - 1; upper case, no colon
    bool inUse = false;          // stepping or held by a cursor (a second run must not reuse it)
    qlonglong execution = 0;     // the run bound last, for a statement that names NEXTVAL

    PreparedStatement() = default;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement() { sqlite3_finalize(stmt); }
};

}  // namespace hostdb
