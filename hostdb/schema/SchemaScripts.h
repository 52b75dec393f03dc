#pragma once

#include <QString>
#include <QStringList>

namespace hostdb {

class Session;

// The host's DDL, one script per schema, built into the library as resources.
// Schemas in the order their scripts run.
QStringList schemaScriptSchemas();
// The script text of a schema; empty when the schema has no script.
QString schemaScript(const QString& schema);
// Runs every script on `session` (a connection to an empty database).
void installSchema(Session& session);

}  // namespace hostdb
