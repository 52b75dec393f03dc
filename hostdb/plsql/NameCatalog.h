#pragma once

#include "hostdb/core/Values.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace hostdb::plsql {

// What the parser asks the database while it resolves the names of a block.
class NameCatalog {
  public:
    enum class RoutineKind { Function, Procedure, TableFunction };
    struct Routine {
        QString canonicalName;
        RoutineKind kind = RoutineKind::Procedure;
    };

    virtual ~NameCatalog() = default;
    // A host routine named as written (parts split at the dots, any case); nullopt if unknown.
    virtual std::optional<Routine> routine(const QStringList& nameParts) const = 0;
    // The columns of a table or view (schema optional, parts as written); nullopt if unknown.
    virtual std::optional<QVector<Column>> tableColumns(const QStringList& nameParts) const = 0;
};

}  // namespace hostdb::plsql
