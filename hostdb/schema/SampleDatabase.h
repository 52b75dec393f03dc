#pragma once

#include "hostdb/schema/SampleSettings.h"

#include <QString>

namespace hostdb {

// The role every user of the system works under; its password is a setting.
inline constexpr const char* kUserRole = "ORVEK_USER";

// Makes `directory` a sample database of the stand-in host: users and the role from
// `settings`, the schema, and seed data (companies, one employee with every right per user,
// the configuration row, an order category, and the orders, invoices and batches that the
// inspection certificates print: SampleCertificateDocuments.h). A directory that already holds
// the schema keeps its data; only users and role passwords are brought in line with the
// settings.
// Returns true when the schema was created now. Throws OracleError or std::invalid_argument.
bool createSampleDatabase(const QString& directory, const SampleSettings& settings);

}  // namespace hostdb
