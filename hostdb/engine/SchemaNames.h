#pragma once

#include <QStringList>

namespace hostdb {

// The host's schemas. Each one is a SQLite file of the database directory, attached to every
// connection under its own name. Ten is exactly SQLite's default limit of attached databases.
inline const QStringList& schemaNames() {
    static const QStringList names{"ORVEK",     "ORVEK_VEN", "ORVEK_FIN", "ORVEK_FIS", "ORVEK_MAT",
                                   "ORVEK_PCP", "ORVEK_RH",  "ORVEK_PEC", "ORVEK_NFE", "ORVEK_FRO"};
    return names;
}

// The schema that holds the database's own catalog (users, roles, session-private tables).
inline const QString& catalogSchema() {
    static const QString name = QStringLiteral("ORVEK");
    return name;
}

}  // namespace hostdb
