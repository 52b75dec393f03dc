/*
 * Finds the SQL scripts in a resource folder and runs them on a session, one statement at a time.
 * The file names carry the structure: the text before the first dot is the schema, so no separate
 * list of scripts is kept here. Schemas are put in order first, then the scripts within each
 * schema, and SqlScript::split cuts each text into the statements to execute.
 */
#include "hostdb/schema/SchemaScripts.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/SqlScript.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace hostdb {

namespace {

const QString kScriptFolder = QStringLiteral(":/hostdb/schema/sql");

// A file that cannot be opened gives an empty string, the same as an empty file.
QString readScript(const QString& fileName) {
    QFile file(kScriptFolder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QStringList schemaScriptSchemas() {
    // ORVEK first: the other schemas' scripts may refer to its tables.
    QStringList schemas;
    for (const QString& file :
         QDir(kScriptFolder).entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        // ORVEK.sql and ORVEK.privileges.sql both yield ORVEK, hence the duplicate test below.
        const QString schema = file.section(QLatin1Char('.'), 0, 0);
        if (!schemas.contains(schema)) schemas << schema;
    }
    std::sort(schemas.begin(), schemas.end(), [](const QString& a, const QString& b) {
        // True when exactly one of the two is ORVEK; equal names fall through to a < b, which
        // keeps the strict ordering std::sort requires.
        if ((a == QLatin1String("ORVEK")) != (b == QLatin1String("ORVEK")))
            return a == QLatin1String("ORVEK");
        return a < b;
    });
    return schemas;
}

QStringList schemaScripts(const QString& schema) {
    const QString upper = schema.toUpper();
    QStringList texts;
    const QString main = readScript(upper + QStringLiteral(".sql"));
    if (!main.isEmpty()) texts << main;
    // The pattern needs a second dot, so ORVEK.sql, already added above, is not matched again.
    QStringList subjects =
        QDir(kScriptFolder).entryList({upper + QStringLiteral(".*.sql")}, QDir::Files, QDir::Name);
    for (const QString& subject : subjects) texts << readScript(subject);
    return texts;
}

void installSchema(Session& session) {
    for (const QString& schema : schemaScriptSchemas()) {
        const QStringList scripts = schemaScripts(schema);
        if (scripts.isEmpty()) {
            throw OracleError(600, QStringLiteral("internal error code, arguments: [schema script "
                                                  "%1 unreadable]")
                                       .arg(schema));
        }
        for (const QString& script : scripts) {
            for (const QString& statement : SqlScript::split(script)) session.execute(statement);
        }
    }
}

void installPrivileges(Session& session) {
    const QString script = readScript(QStringLiteral("ORVEK.privileges.sql"));
    // Stops before any grant has run.
    if (script.isEmpty()) {
        throw OracleError(600, QStringLiteral("internal error code, arguments: [privilege script "
                                              "unreadable]"));
    }
    for (const QString& statement : SqlScript::split(script)) session.execute(statement);
}

}  // namespace hostdb
