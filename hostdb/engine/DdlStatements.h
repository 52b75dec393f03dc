#pragma once

#include "hostdb/engine/Database.h"

#include <QString>

#include <optional>

namespace hostdb {

// Statement text without the comments in front of it (program comments like /*PRG# 0263*/).
QString withoutLeadingComments(const QString& sql);

struct SequenceDefinition {
    QString schema;  // upper case; empty when the statement names none
    QString name;    // upper case
    qlonglong start = 1;
    qlonglong increment = 1;
};

// CREATE SEQUENCE [schema.]name [START WITH n] [INCREMENT BY m] [other options ignored]
std::optional<SequenceDefinition> parseCreateSequence(const QString& oracleSql);

// CREATE GLOBAL TEMPORARY TABLE [schema.]name (columns) [ON COMMIT ... ROWS].
// Rows are kept until the session ends or deletes them (PRESERVE ROWS) in either case.
// Throws OracleError when the column list is malformed.
std::optional<PrivateTable> parseCreateGlobalTemporaryTable(const QString& oracleSql);

// Column types of CREATE/ALTER TABLE as SQLite must store them: DATE and TIMESTAMP columns
// get REAL affinity ("DATE REAL"), so a date at midnight is kept as a REAL and stays
// recognisable as a date wherever it is read (also through MAX() or a view).
QString withDateAffinity(const QString& sqliteDdl);

}  // namespace hostdb
