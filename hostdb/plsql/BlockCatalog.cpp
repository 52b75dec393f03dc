/*
 * Answers the SQL translator's questions about routines and tables from the block's name catalog.
 * Column types are reduced to the kinds the translator knows, with Unknown for the rest, and each
 * table's answer is kept in a hash.
 */
#include "hostdb/plsql/BlockCatalog.h"

namespace hostdb::plsql {

namespace {

DeclaredType::Kind kindOf(ColumnType type) {
    switch (type) {
        case ColumnType::Number:
            return DeclaredType::Kind::Number;
        case ColumnType::Text:
            return DeclaredType::Kind::Text;
        case ColumnType::Date:
            return DeclaredType::Kind::Date;
        case ColumnType::Blob:
            return DeclaredType::Kind::Binary;
        default:
            return DeclaredType::Kind::Unknown;
    }
}

}  // namespace

std::optional<QString> BlockCatalog::resolveRoutine(const QStringList& nameParts) const {
    if (const auto routine = names_.routine(nameParts)) return routine->canonicalName;
    return std::nullopt;
}

bool BlockCatalog::isSessionPrivateTable(const QString&, const QString&) const {
    return false;
}

std::optional<TableInfo> BlockCatalog::table(const QString& schema, const QString& name) const {
    // An empty schema still gives a key of its own: EMP alone is stored as ".EMP", apart from
    // "HR.EMP".
    const QString key = schema + u'.' + name;
    if (auto it = tables_.constFind(key); it != tables_.constEnd()) return *it;
    std::optional<TableInfo> found;
    const QStringList parts = schema.isEmpty() ? QStringList{name} : QStringList{schema, name};
    if (const auto columns = names_.tableColumns(parts)) {
        TableInfo info;
        info.schema = schema;
        info.name = name;
        for (const Column& c : *columns) {
            DeclaredType type;
            type.kind = kindOf(c.type);
            info.columns.append(ColumnInfo{c.name.toUpper(), type});
        }
        found = info;
    }
    // A table that was not found is stored as well, as an empty optional, so the catalog is not
    // asked again.
    tables_.insert(key, found);
    return found;
}

}  // namespace hostdb::plsql
