#pragma once

#include "hostdb/translate/Token.h"

#include <QString>

namespace hostdb::translate {

// Splits Oracle SQL into tokens, dropping /* */ and -- comments (hints included).
// The token list always ends with a Token of type End. Throws OracleError on an unterminated
// literal, quoted name or comment and on characters SQL does not use.
Tokens tokenize(const QString& sql);

// The statement with every comment replaced by one blank; literals are left untouched.
QString withoutComments(const QString& sql);

}  // namespace hostdb::translate
