#pragma once

#include "hostdb/translate/Token.h"
#include "hostdb/translate/Translator.h"

namespace hostdb::translate {

// What kind of statement the tokens hold, from its leading keywords.
// Throws OracleError(900) for an empty statement or one that starts with no known verb.
Translation::Kind classify(const Tokens& tokens);

}  // namespace hostdb::translate
