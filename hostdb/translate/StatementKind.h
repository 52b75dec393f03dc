#pragma once

#include "hostdb/translate/Token.h"
#include "hostdb/translate/Translator.h"

namespace hostdb::translate {

// What kind of statement the tokens hold, from its leading keywords.
// Throws OracleError(900) for an empty statement or one that starts with no known verb.
Translation::Kind classify(const Tokens& tokens);

// One statement per call: after a ";" outside literals and comments only more ";" and a
// closing "/" may follow. Anything else is ORA-00911 (the ";" is no character of a statement).
// An anonymous block is not checked here: its ";"s are its own and its parser finds text after
// its END.
void requireOneStatement(const Tokens& tokens);

}  // namespace hostdb::translate
