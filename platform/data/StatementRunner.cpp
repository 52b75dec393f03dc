/*
 * Finds the database a dataset names, connecting it if needed, and runs one statement on it. The
 * text is parsed for its names, each name is matched to a parameter and checked, the statement is
 * logged, and only then is it prepared, bound and executed. Output values go back into the
 * caller's parameters before the rows are handed out one at a time. Failures leave as exceptions,
 * so a returned result means that the statement ran through.
 */
#include "platform/data/StatementRunner.h"

#include "platform/data/DataErrors.h"
#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/SqlParameters.h"
#include "platform/data/StatementLog.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::data {

namespace {

QSql::ParamType directionOf(TParamType type) {
    switch (type) {
        case ptOutput:
        case ptResult:
            return QSql::Out;
        case ptInputOutput:
            return QSql::InOut;
        default:
            return QSql::In;
    }
}

}  // namespace

Database& connectedDatabase(Database* given, const QString& databaseName) {
    // The pointer is checked against the existing databases before it is used, since the database
    // may have been destroyed in the meantime.
    if (given && !Database::exists(given))
        throw DataSetError(QStringLiteral("Database of '%1' no longer exists").arg(databaseName));
    Database* database = given ? given : Database::FindDatabase(databaseName);
    if (!database) throw DataSetError(QStringLiteral("Database '%1' not found").arg(databaseName));
    if (!database->Connected()) {
        // An adopted connection is never opened here; it must already be connected.
        if (database->adopted())
            throw DataSetError(QStringLiteral("Database '%1' is not connected").arg(databaseName));
        database->Open();
    }
    return *database;
}

StatementResult runStatement(Database& database, const QString& text, Params& params,
                             const RowSink& takeRow) {
    const ParsedStatement parsed = parseStatement(text);
    LoggedStatement entry;
    entry.databaseName = database.DatabaseName();
    entry.sql = text;
    QList<Param*> used;
    for (const QString& name : parsed.names) {
        Param* param = params.FindParam(name);
        if (!param) throw DataSetError(QStringLiteral("Parameter '%1' not found").arg(name));
        if (!param->Bound() && param->ParamType() != ptOutput)
            throw DataSetError(QStringLiteral("No value for parameter '%1'").arg(param->Name()));
        used.append(param);
        entry.params.append({param->Name(), param->bindValue()});
    }
    // Logged before it is prepared, so a statement the database refuses is in the log too.
    StatementLog::instance().record(entry);

    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    if (!query.prepare(parsed.executable)) throw DatabaseError::fromSqlError(query.lastError());
    // The names are bound in upper case because parseStatement writes them so; ":id" and ":ID"
    // share one value.
    for (const Param* param : used)
        query.bindValue(QLatin1Char(':') + param->Name().toUpper(), param->bindValue(),
                        directionOf(param->ParamType()));
    if (!query.exec()) throw DatabaseError::fromSqlError(query.lastError());

    StatementResult result;
    result.rowsAffected = query.numRowsAffected();
    for (Param* param : used) {
        if (param->ParamType() == ptOutput || param->ParamType() == ptInputOutput ||
            param->ParamType() == ptResult) {
            // The declared type is saved before SetValue and put back after it; only an ftUnknown
            // parameter keeps the type that SetValue leaves.
            const TFieldType declared = param->DataType();
            param->SetValue(query.boundValue(QLatin1Char(':') + param->Name().toUpper()));
            param->SetDataType(declared == ftUnknown ? param->DataType() : declared);
        }
    }
    if (query.isSelect()) {
        if (takeRow) {
            const int columns = query.record().count();
            while (query.next()) {
                QVector<QVariant> row(columns);
                QVariant* values = row.data();
                for (int i = 0; i < columns; ++i) {
                    QVariant value = query.value(i);
                    if (!value.isNull()) values[i] = std::move(value);  // NULL stays invalid
                }
                takeRow(std::move(row));
            }
            // next() returns false at the end and on an error alike, so the error is checked here;
            // rows already handed over stay with the receiver.
            if (query.lastError().isValid()) throw DatabaseError::fromSqlError(query.lastError());
        }
        // Read after the rows: a driver that reads as it goes knows the types of the values
        // it has read (a NUMBER column without a declared scale that held a fraction).
        result.record = query.record();
    }
    return result;
}

}  // namespace platform::data
