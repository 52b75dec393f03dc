/*
 * Builds a sample database in a directory, or resets the passwords of one that is already there.
 * Both entry points validate the settings and share setUsersAndRole, which works on the Database
 * itself, while schema and rows go through a Connection logged on as the first user with the role
 * enabled. Users and role therefore have to be in place before the logon, and the schema before
 * the seed rows.
 */
#include "hostdb/schema/SampleDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/Database.h"
#include "hostdb/engine/SqlScript.h"
#include "hostdb/schema/Builders.h"
#include "hostdb/schema/SampleCertificateDocuments.h"
#include "hostdb/schema/SampleOrderList.h"
#include "hostdb/schema/SchemaScripts.h"

namespace hostdb {

namespace {

// Probes one table and ignores the count. Only the table-does-not-exist error means absent; other
// errors are rethrown, so a failing database is not taken for one that still needs its schema.
bool schemaPresent(Connection& connection) {
    try {
        connection.query(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CONFIG_ORVEK"));
        return true;
    } catch (const OracleError& error) {
        if (error.code() == ora::TableDoesNotExist) return false;
        throw;
    }
}

// Runs inside the transaction createSampleDatabase opens, so a failure here rolls back the rows as
// a whole. The first() call relies on validate() having refused an empty user list.
void seed(Connection& connection, const SampleSettings& settings) {
    Builders::company(connection, 1, QStringLiteral("ORVEK INDUSTRIA E COMERCIO LTDA"));
    Builders::company(connection, 2, QStringLiteral("ORVEK FILIAL SUL LTDA"));
    Builders::configuration(connection, QStringLiteral("CODIGO_PAIS_EMPRESA"), 1058);
    Builders::orderCategory(connection, 1, QStringLiteral("VENDA"));
    for (const SampleSettings::User& user : settings.users) {
        Builders::employee(connection, user.name, Builders::rightColumns(), user.fullName);
        Builders::userCompany(connection, user.name, 1);
        Builders::userCompany(connection, user.name, 2);
    }
    for (const QString& statement :
         SqlScript::split(QString::fromUtf8(kSampleCertificateDocumentRows)))
        connection.execute(statement);
    if (settings.orderEntryOrders)
        seedSampleOrderList(connection, settings.users.first().name, QDate::currentDate());
}

}  // namespace

namespace {

// The role comes first because the loop grants it to the users. setSamplePasswords runs this on
// names that exist already, to replace their passwords.
void setUsersAndRole(Database& database, const SampleSettings& settings) {
    database.createRole(QString::fromLatin1(kUserRole), settings.rolePassword);
    for (const SampleSettings::User& user : settings.users) {
        database.createUser(user.name, user.password);
        database.grantRole(user.name, QString::fromLatin1(kUserRole));
    }
}

}  // namespace

void setSamplePasswords(const QString& directory, const SampleSettings& settings) {
    settings.validate();
    if (!Database::exists(directory))
        throw OracleError(
            1034, QStringLiteral("ORACLE not available (no database in %1)").arg(directory));
    setUsersAndRole(*Database::open(directory), settings);
}

bool createSampleDatabase(const QString& directory, const SampleSettings& settings) {
    settings.validate();
    // An existing database keeps its users and passwords (setSamplePasswords changes them).
    const bool existed = Database::exists(directory);
    // This open can create the database, so `existed` has to be read before it; read afterwards, a
    // new directory would look old and get no users.
    const std::shared_ptr<Database> database =
        Database::open(directory, Database::OpenMode::CreateWhenEmpty);
    if (!existed) setUsersAndRole(*database, settings);
    // The first user of the settings owns the catalog: he installs the schemas and grants.
    const SampleSettings::User& first = settings.users.first();
    if (!database->hasOwner()) database->setOwner(first.name);
    Connection connection(database, first.name, first.password);
    connection.enableRole(QString::fromLatin1(kUserRole), settings.rolePassword);
    // A database made before its catalog held privileges gets them here.
    if (database->isOwner(first.name)) installPrivileges(connection);
    // Returning here keeps a second run from inserting the seed rows again.
    if (schemaPresent(connection)) return false;
    installSchema(connection);
    connection.beginTransaction();
    try {
        seed(connection, settings);
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return true;
}

}  // namespace hostdb
