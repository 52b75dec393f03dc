#pragma once

#include <QString>
#include <QStringList>

namespace hostdb {

class Session;

// The host's DDL, built into the library as resources: for each schema a main script
// (<SCHEMA>.sql) and, beside it, scripts per subject (<SCHEMA>.<subject>.sql) that run after it.
// Schemas in the order their scripts run.
QStringList schemaScriptSchemas();
// The script texts of a schema in the order they run: the main script, then the subjects by name.
QStringList schemaScripts(const QString& schema);
// Runs every script on `session` (a connection to an empty database).
void installSchema(Session& session);
// Runs the scripts' grants again (ORVEK.privileges.sql): what the role may do, for a database
// made before its catalog held privileges. Granting twice changes nothing.
void installPrivileges(Session& session);

}  // namespace hostdb
