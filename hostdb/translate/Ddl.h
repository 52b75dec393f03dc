#pragma once

#include "hostdb/translate/Token.h"

#include <QString>

#include <functional>

namespace hostdb::translate {

// Turns Oracle DDL into SQLite's: CREATE TABLE keeps its text with DEFAULT SYSDATE/USER as
// function defaults and storage clauses dropped; CREATE GLOBAL TEMPORARY TABLE becomes
// CREATE TEMP TABLE; CREATE INDEX names its table without schema as SQLite wants; CREATE VIEW
// gets its query translated by `translateQuery` (tokens [from, end)). Other DDL is passed as
// written (comments dropped, '' as NULL).
QString translateDdl(const QString& sql, const Tokens& tokens, std::size_t end,
                     const std::function<QString(std::size_t from)>& translateQuery);

}  // namespace hostdb::translate
