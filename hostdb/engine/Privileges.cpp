/*
 * Keeps grants as text keys in three sets that add() fills together, so each question is answered
 * by hash lookups. Keys compare exactly, which is why names must arrive in upper case.
 */
#include "hostdb/engine/Privileges.h"

namespace hostdb {

namespace {

QString objectKey(const QString& schema, const QString& object) {
    return schema + QLatin1Char('.') + object;
}

// SELECT on table T of schema S gives "SELECT.S.T"; on the whole schema it gives "SELECT.S." with
// nothing after the last dot.
QString grantKey(Privilege privilege, const QString& schema, const QString& object) {
    return privilegeName(privilege) + QLatin1Char('.') + objectKey(schema, object);
}

}  // namespace

QString privilegeName(Privilege privilege) {
    switch (privilege) {
        case Privilege::Select:
            return QStringLiteral("SELECT");
        case Privilege::Insert:
            return QStringLiteral("INSERT");
        case Privilege::Update:
            return QStringLiteral("UPDATE");
        case Privilege::Delete:
            return QStringLiteral("DELETE");
        case Privilege::Execute:
            return QStringLiteral("EXECUTE");
    }
    return {};
}

std::optional<Privilege> privilegeFromName(const QString& upperName) {
    // A new enumerator must be added to this list too, or its name will not be recognised.
    for (Privilege p : {Privilege::Select, Privilege::Insert, Privilege::Update, Privilege::Delete,
                        Privilege::Execute}) {
        if (privilegeName(p) == upperName) return p;
    }
    return std::nullopt;
}

void PrivilegeSet::add(const ObjectPrivilege& grant) {
    grants_.insert(grantKey(grant.privilege, grant.schema, grant.object));
    objects_.insert(objectKey(grant.schema, grant.object));
    schemas_.insert(grant.schema);
}

// The schema-wide key is tried first, so such a grant also covers objects created later.
bool PrivilegeSet::allows(Privilege privilege, const QString& schema, const QString& object) const {
    return grants_.contains(grantKey(privilege, schema, QString())) ||
           grants_.contains(grantKey(privilege, schema, object));
}

// With only INSERT granted on a table this is true, while allows() for SELECT is false.
bool PrivilegeSet::seesObject(const QString& schema, const QString& object) const {
    return objects_.contains(objectKey(schema, QString())) ||
           objects_.contains(objectKey(schema, object));
}

bool PrivilegeSet::holdsAnyIn(const QString& schema) const {
    return schemas_.contains(schema);
}

}  // namespace hostdb
