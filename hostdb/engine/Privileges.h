#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace hostdb {

// What a grant allows on a table (or, for EXECUTE, on a package or stand-alone routine).
enum class Privilege { Select, Insert, Update, Delete, Execute };

// "SELECT", "INSERT", ... as Oracle names them.
QString privilegeName(Privilege privilege);
std::optional<Privilege> privilegeFromName(const QString& upperName);

// One privilege on one object of a schema, or on every object of the schema, present and
// future, when `object` is empty (GRANT SELECT ANY TABLE ON SCHEMA s).
struct ObjectPrivilege {
    Privilege privilege = Privilege::Select;
    QString schema;  // upper case
    QString object;  // upper case; empty: the whole schema
};

// The privileges one session holds: its user's own grants and those of its enabled roles.
class PrivilegeSet {
  public:
    void add(const ObjectPrivilege& grant);
    bool allows(Privilege privilege, const QString& schema, const QString& object) const;
    // Any privilege on the object (it is then visible to the session: ORA-01031 instead of
    // ORA-00942 when the privilege it uses is missing).
    bool seesObject(const QString& schema, const QString& object) const;
    // Any privilege on anything of the schema.
    bool holdsAnyIn(const QString& schema) const;
    bool empty() const { return grants_.isEmpty(); }

  private:
    QSet<QString> grants_;   // "PRIVILEGE.SCHEMA.OBJECT", OBJECT empty for the whole schema
    QSet<QString> objects_;  // "SCHEMA.OBJECT" with any privilege ("SCHEMA." for schema-wide)
    QSet<QString> schemas_;
};

}  // namespace hostdb
