#pragma once

#include "hostdb/translate/Token.h"
#include "hostdb/translate/Translator.h"

#include <QString>

namespace hostdb::translate {

// Parses a DDL statement (tokens [0, end)) and turns it into what the engine runs: SQLite text
// for tables, views, indexes and ALTER TABLE, with column types as declared (DATE as
// "DATE REAL"), defaults and CHECK conditions translated and storage clauses left out; or an
// action of the engine's own (sequences, session-private tables). Objects named without a
// schema are created in defaultCreationSchema(). Fills result.text and result.ddl.
void translateDdl(const QString& sql, const Tokens& tokens, std::size_t end,
                  const TranslationCatalog& catalog, Translation& result);

// The columns of a session-private table's stored column list ("(ID NUMBER(10), ...)").
QVector<ColumnInfo> columnsOfDefinition(const QString& columnsSql);

}  // namespace hostdb::translate
