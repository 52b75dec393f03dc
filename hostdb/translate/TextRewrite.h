#pragma once

#include "hostdb/translate/Token.h"

#include <QString>

#include <map>
#include <utility>

namespace hostdb::translate {

// The text of tokens [from, to) as written, with comments dropped, bind names upper-cased
// and the empty literal '' written as NULL. Used for statements passed through as they are.
QString rewriteAsWritten(const QString& sql, const Tokens& tokens, std::size_t from,
                         std::size_t to);

// Replacements of token ranges for rewriteAsWritten: first token -> (one past the last token,
// new text; empty to drop the tokens).
using TokenEdits = std::map<std::size_t, std::pair<std::size_t, QString>>;

// As above, with the token ranges of `edits` replaced.
QString rewriteAsWritten(const QString& sql, const Tokens& tokens, std::size_t from, std::size_t to,
                         const TokenEdits& edits);

// Distinct bind names (upper case, no colon) in order of first appearance.
QStringList bindNames(const Tokens& tokens);

}  // namespace hostdb::translate
