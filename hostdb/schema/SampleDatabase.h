#pragma once

#include "hostdb/schema/SampleSettings.h"

#include <QString>

namespace hostdb {

// The role every user of the system works under; its password is a setting.
inline constexpr const char* kUserRole = "ORVEK_USER";

// Makes `directory` a sample database of the stand-in host: users and the role from
// `settings`, the schema, and seed data (companies, one employee with every right per user,
// the configuration row, an order category, and the orders, invoices and batches that the
// inspection certificates print: SampleCertificateDocuments.h; the orders order entry lists:
// SampleOrderList.h, unless the settings leave them out). A directory that already holds a
// database keeps its data, its users and their passwords (they are checked by logging on as
// the settings' first user, who must exist there); only setSamplePasswords changes them.
// Returns true when the schema was created now. Throws OracleError or std::invalid_argument.
bool createSampleDatabase(const QString& directory, const SampleSettings& settings);

// Sets the passwords of the settings' users (creating the users the database lacks, with the
// role) and of the role ORVEK_USER in the database in `directory`, which must exist. Throws
// OracleError or std::invalid_argument.
void setSamplePasswords(const QString& directory, const SampleSettings& settings);

}  // namespace hostdb
