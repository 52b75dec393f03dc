#pragma once

#include "hostdb/plsql/NameCatalog.h"
#include "hostdb/translate/Translator.h"

#include <QHash>

namespace hostdb::plsql {

// The tables and routines a block's embedded SQL names, as the statement parser's scopes ask
// for them, answered by the block's name catalog (each table asked once per block).
class BlockCatalog : public TranslationCatalog {
  public:
    explicit BlockCatalog(const NameCatalog& names) : names_(names) {}

    std::optional<QString> resolveRoutine(const QStringList& nameParts) const override;
    bool isSessionPrivateTable(const QString& schema, const QString& table) const override;
    std::optional<TableInfo> table(const QString& schema, const QString& name) const override;

  private:
    const NameCatalog& names_;
    mutable QHash<QString, std::optional<TableInfo>> tables_;
};

}  // namespace hostdb::plsql
