// What a session may reach: the authorizer every statement of the session is prepared under,
// EXECUTE on stored routines, SET ROLE, GRANT/REVOKE and ALTER USER.
#include "hostdb/core/OracleError.h"
#include "hostdb/engine/AccessStatements.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/SchemaNames.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

OracleError tableNotFound() {
    return OracleError(ora::TableDoesNotExist, QStringLiteral("table or view does not exist"));
}

OracleError insufficientPrivileges() {
    return OracleError(1031, QStringLiteral("insufficient privileges"));
}

QString upper(const char* text) {
    return text ? QString::fromUtf8(text).toUpper() : QString();
}

// SQLite's own functions that reach files, the schema or memory outside the statement.
bool isRefusedFunction(const QString& name) {
    static const QStringList refused{
        QStringLiteral("LOAD_EXTENSION"), QStringLiteral("FTS3_TOKENIZER"),
        QStringLiteral("READFILE"),       QStringLiteral("WRITEFILE"),
        QStringLiteral("EDIT"),           QStringLiteral("SQLITE_DBPAGE")};
    return refused.contains(name);
}

// SQLite's tables that describe the schema; it writes them itself for DDL.
bool isSchemaTable(const QString& table) {
    return table == QLatin1String("SQLITE_MASTER") || table == QLatin1String("SQLITE_SCHEMA") ||
           table == QLatin1String("SQLITE_TEMP_MASTER") ||
           table == QLatin1String("SQLITE_TEMP_SCHEMA") ||
           table == QLatin1String("SQLITE_SEQUENCE") || table == QLatin1String("SQLITE_STAT1");
}

}  // namespace

int Connection::authorize(void* connection, int action, const char* first, const char* second,
                          const char* database, const char* inner) {
    auto* self = static_cast<Connection*>(connection);
    // Only the session's own statements are checked, and not those a stored routine runs
    // with its owner's rights; the engine's statements (sequences, savepoints) never are.
    if (!self->checkingAccess_ || self->state_.definerRights > 0) return SQLITE_OK;
    const std::optional<OracleError> refusal =
        self->refusalOf(action, first, second, database, inner);
    if (!refusal) return SQLITE_OK;
    if (!self->denial_) self->denial_ = refusal;
    return SQLITE_DENY;
}

std::optional<OracleError> Connection::refusalOf(int action, const char* first, const char* second,
                                                 const char* database, const char* inner) const {
    switch (action) {
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_PRAGMA:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            return insufficientPrivileges();
        case SQLITE_FUNCTION:
            if (isRefusedFunction(upper(second))) return insufficientPrivileges();
            return std::nullopt;
        case SQLITE_READ:
            return tableRefusal(Privilege::Select, upper(database), upper(first), inner);
        case SQLITE_INSERT:
            return tableRefusal(Privilege::Insert, upper(database), upper(first), inner);
        case SQLITE_UPDATE:
            return tableRefusal(Privilege::Update, upper(database), upper(first), inner);
        case SQLITE_DELETE:
            return tableRefusal(Privilege::Delete, upper(database), upper(first), inner);
        case SQLITE_CREATE_TABLE:
            // Its CHECK constraints read the table being made.
            tableBeingCreated_ = upper(first);
            return ddlRefusal(upper(database));
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_CREATE_INDEX:
        case SQLITE_DROP_INDEX:
            return ddlRefusal(upper(database));
        case SQLITE_ALTER_TABLE:
            // A column added to a table with CHECK constraints is checked against the rows
            // through SQLite's quick check.
            tableBeingAltered_ = upper(second);
            return ddlRefusal(upper(first));
        default:
            return std::nullopt;
    }
}

std::optional<OracleError> Connection::tableRefusal(Privilege privilege, const QString& schema,
                                                    const QString& table, const char* inner) const {
    if (table.startsWith(QLatin1String("SQLITE_")))
        return isSchemaTable(table) ? std::nullopt : std::optional<OracleError>(tableNotFound());
    // SQLite's pragma_* tables show its settings and files; the engine's own tables
    // (sequences) are reached through NEXTVAL only. An ALTER TABLE the session may make runs
    // the quick check of the table's constraints itself.
    if (table == QLatin1String("PRAGMA_QUICK_CHECK") && !tableBeingAltered_.isEmpty())
        return std::nullopt;
    if (table.startsWith(QLatin1String("PRAGMA_")) || table.startsWith(QLatin1String("HOSTDB_")))
        return tableNotFound();
    // DUAL and the session-private tables; a name without database is no table of a file.
    if (schema.isEmpty() || schema == QLatin1String("TEMP")) return std::nullopt;
    if (table == tableBeingCreated_) return std::nullopt;
    // Objects created without a schema: any session that holds privileges reaches them.
    if (schema == QLatin1String("MAIN"))
        return privileges_.empty() ? std::optional<OracleError>(tableNotFound()) : std::nullopt;
    if (!schemaNames().contains(schema)) return tableNotFound();
    // A view's or trigger's body runs with its owner's rights; the session needs some
    // privilege in the schema to name it at all.
    if (inner)
        return privileges_.holdsAnyIn(schema) ? std::nullopt
                                              : std::optional<OracleError>(tableNotFound());
    if (privileges_.allows(privilege, schema, table)) return std::nullopt;
    return privileges_.seesObject(schema, table) ? insufficientPrivileges() : tableNotFound();
}

std::optional<OracleError> Connection::ddlRefusal(const QString& schema) const {
    if (schema == QLatin1String("TEMP")) return std::nullopt;
    if (schema == QLatin1String("MAIN"))
        return owner_ || !privileges_.empty()
                   ? std::nullopt
                   : std::optional<OracleError>(insufficientPrivileges());
    if (!schemaNames().contains(schema)) return insufficientPrivileges();
    if (owner_ || privileges_.holdsAnyIn(schema)) return std::nullopt;
    return insufficientPrivileges();
}

void Connection::refreshPrivileges() {
    const quint64 generation = database_->accessGeneration();
    if (generation == accessGeneration_) return;
    QStringList grantees{state_.userName};
    for (const QString& role : std::as_const(state_.enabledRoles)) grantees << role;
    privileges_ = database_->privilegesOf(grantees);
    owner_ = database_->isOwner(state_.userName);
    // Statements prepared under other privileges are checked again.
    cache_.clear();
    accessGeneration_ = generation;
}

void Connection::requireCreateIn(const QString& schema) {
    refreshPrivileges();
    if (const auto refusal = ddlRefusal(schema)) throw *refusal;
}

void Connection::requireExecute(const QString& canonicalName) {
    refreshPrivileges();
    const QStringList parts = canonicalName.split(QLatin1Char('.'));
    if (parts.size() < 2) return;
    if (privileges_.allows(Privilege::Execute, parts[0], parts[1])) return;
    if (privileges_.seesObject(parts[0], parts[1])) throw insufficientPrivileges();
    throw OracleError(ora::IdentifierMustBeDeclared,
                      QStringLiteral("PLS-00201: identifier '%1' must be declared")
                          .arg(parts.mid(0, 2).join(QLatin1Char('.'))));
}

void Connection::enableRole(const QString& role, const QString& password) {
    const QString name = role.trimmed().toUpper();
    if (!database_->roleExists(name) || !database_->isRoleGranted(state_.userName, name)) {
        throw OracleError(ora::RoleNotGranted,
                          QStringLiteral("role '%1' not granted or does not exist").arg(name));
    }
    if (!database_->checkRolePassword(name, password)) {
        throw OracleError(ora::InvalidRolePassword,
                          QStringLiteral("missing or invalid password for role '%1'").arg(name));
    }
    state_.enabledRoles = {name};
    accessGeneration_ = 0;
    refreshPrivileges();
}

void Connection::disableRoles() {
    state_.enabledRoles.clear();
    accessGeneration_ = 0;
    refreshPrivileges();
}

bool Connection::runAccessStatement(const QString& oracleSql) {
    const std::optional<AccessStatement> statement = parseAccessStatement(oracleSql);
    if (!statement) return false;
    refreshPrivileges();
    using Kind = AccessStatement::Kind;
    if (statement->kind == Kind::ChangePassword) {
        // A user changes his own password; the owner anyone's.
        if (statement->user != state_.userName && !owner_) throw insufficientPrivileges();
        database_->changePassword(statement->user, statement->password);
        return true;
    }
    if (!owner_) throw insufficientPrivileges();
    for (const QString& grantee : statement->grantees) {
        switch (statement->kind) {
            case Kind::GrantRoles:
                if (!database_->userExists(grantee)) {
                    throw OracleError(
                        1917, QStringLiteral("user or role '%1' does not exist").arg(grantee));
                }
                for (const QString& role : statement->roles) database_->grantRole(grantee, role);
                break;
            case Kind::RevokeRoles:
                for (const QString& role : statement->roles) database_->revokeRole(grantee, role);
                break;
            case Kind::GrantPrivileges:
                for (const ObjectPrivilege& privilege : statement->privileges) {
                    if (!schemaNames().contains(privilege.schema)) throw tableNotFound();
                    database_->grantPrivilege(privilege, grantee);
                }
                break;
            case Kind::RevokePrivileges:
                for (const ObjectPrivilege& privilege : statement->privileges)
                    database_->revokePrivilege(privilege, grantee);
                break;
            case Kind::ChangePassword:
                break;
        }
    }
    return true;
}

}  // namespace hostdb
