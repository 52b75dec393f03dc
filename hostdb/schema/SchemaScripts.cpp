#include "hostdb/schema/SchemaScripts.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/SqlScript.h"

#include <QFile>

namespace hostdb {

QStringList schemaScriptSchemas() {
    return {QStringLiteral("ORVEK"), QStringLiteral("ORVEK_FIS"), QStringLiteral("ORVEK_VEN"),
            QStringLiteral("ORVEK_RH")};
}

QString schemaScript(const QString& schema) {
    QFile file(QStringLiteral(":/hostdb/schema/sql/%1.sql").arg(schema.toUpper()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void installSchema(Session& session) {
    for (const QString& schema : schemaScriptSchemas()) {
        const QString script = schemaScript(schema);
        if (script.isEmpty()) {
            throw OracleError(600, QStringLiteral("internal error code, arguments: [schema script "
                                                  "%1 missing]")
                                       .arg(schema));
        }
        for (const QString& statement : SqlScript::split(script)) session.execute(statement);
    }
}

}  // namespace hostdb
