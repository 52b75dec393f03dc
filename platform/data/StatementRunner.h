#pragma once

#include "platform/data/RowSink.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

namespace platform::data {

class Database;
class Params;

struct StatementResult {
    QSqlRecord record;  // the columns, for a statement that returns rows
    int rowsAffected = -1;
};

// Runs one statement written with named parameters on a database: binds every parameter the
// text names (from `params`, by name without regard to case), records it in the statement
// log, raises DatabaseError with the database's code and text on failure, and reads back the
// values of output parameters. A parameter that was never given a value raises
// "No value for parameter 'X'". Rows are read, and handed to `takeRow`, only when it is set.
StatementResult runStatement(Database& database, const QString& text, Params& params,
                             const RowSink& takeRow = {});

// The database a dataset names, connected: raises when there is none by that name.
Database& connectedDatabase(Database* given, const QString& databaseName);

}  // namespace platform::data
