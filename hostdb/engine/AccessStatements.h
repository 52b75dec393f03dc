#pragma once

#include "hostdb/engine/Privileges.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace hostdb {

// GRANT, REVOKE and ALTER USER ... IDENTIFIED BY, read into what the catalog records.
//
//   GRANT SELECT, UPDATE ON ORVEK_VEN.PEDIDO TO r         object privileges (ALL [PRIVILEGES])
//   GRANT SELECT ANY TABLE, EXECUTE ANY PROCEDURE ON SCHEMA ORVEK_VEN TO r
//                                                          every object of a schema, also later
//                                                          ones
//   GRANT ORVEK_USER TO u                                  roles
//   REVOKE ... FROM ...                                    the same, taken back
//   ALTER USER u IDENTIFIED BY pw                          a password
struct AccessStatement {
    enum class Kind { GrantPrivileges, RevokePrivileges, GrantRoles, RevokeRoles, ChangePassword };

    Kind kind = Kind::GrantPrivileges;
    QVector<ObjectPrivilege> privileges;
    QStringList roles;     // upper case
    QStringList grantees;  // upper case
    QString user;          // ALTER USER: upper case
    QString password;      // ALTER USER: as written
};

// nullopt when the statement is none of these. Malformed text throws OracleError (ORA-00905,
// ORA-00990, ORA-00987, ORA-00933 for text after the statement).
std::optional<AccessStatement> parseAccessStatement(const QString& oracleSql);

}  // namespace hostdb
