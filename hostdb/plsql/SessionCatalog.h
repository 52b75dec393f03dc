#pragma once

#include "hostdb/core/Session.h"
#include "hostdb/plsql/NameCatalog.h"

namespace hostdb::plsql {

// Answers the parser's questions from a live session: host routines from its registry,
// table columns by describing the table.
class SessionCatalog : public NameCatalog {
  public:
    explicit SessionCatalog(Session& session) : session_(session) {}

    std::optional<Routine> routine(const QStringList& nameParts) const override;
    std::optional<QVector<Column>> tableColumns(const QStringList& nameParts) const override;

  private:
    Session& session_;
};

}  // namespace hostdb::plsql
