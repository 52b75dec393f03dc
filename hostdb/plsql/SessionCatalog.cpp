/*
 * Answers name lookups by asking the live session each time, with nothing cached here. Routines go
 * to the session's package registry, and table columns come from running a query that returns no
 * rows. Both lookups report an unknown name as nullopt instead of throwing.
 */
#include "hostdb/plsql/SessionCatalog.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"

namespace hostdb::plsql {

std::optional<NameCatalog::Routine> SessionCatalog::routine(const QStringList& nameParts) const {
    PackageRegistry& registry = session_.packages();
    const auto name = registry.resolve(nameParts);
    if (!name) return std::nullopt;
    Routine r;
    r.canonicalName = *name;
    switch (registry.kindOf(*name).value_or(PackageRegistry::Kind::Function)) {
        case PackageRegistry::Kind::Function:
            r.kind = RoutineKind::Function;
            break;
        case PackageRegistry::Kind::Procedure:
            r.kind = RoutineKind::Procedure;
            break;
        case PackageRegistry::Kind::TableFunction:
            r.kind = RoutineKind::TableFunction;
            break;
    }
    return r;
}

std::optional<QVector<Column>> SessionCatalog::tableColumns(const QStringList& nameParts) const {
    // Accepts a table alone or an owner and a table; three or more parts give nullopt without a
    // query.
    if (nameParts.isEmpty() || nameParts.size() > 2) return std::nullopt;
    // Each part as a quoted identifier: the name reaches the statement as a name only.
    QStringList quoted;
    // The loop takes a copy because replace() edits in place. Quoting keeps the case as given, and
    // an inner quote is doubled: A"B becomes "A""B".
    for (QString part : nameParts) {
        if (part.isEmpty()) return std::nullopt;
        quoted << u'"' + part.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    try {
        // The false condition yields the column descriptions without fetching data.
        const ResultSet rs =
            session_.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(quoted.join(u'.')));
        return rs.columns;
    } catch (const OracleError&) {
        // Every OracleError from the query ends here, so nullopt means the columns could not be
        // read, whatever the cause.
        return std::nullopt;
    }
}

}  // namespace hostdb::plsql
