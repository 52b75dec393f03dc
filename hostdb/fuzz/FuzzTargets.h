#pragma once

#include <QByteArray>

namespace hostdb::fuzz {

// One input through one part of the engine. Every OracleError is an accepted answer; anything
// else (a crash, a sanitizer report, another exception) is a fault. The same entries run under
// libFuzzer (fuzz/, built with -DHOSTDB_FUZZ=ON) and in the normal tests over the inputs kept
// in fuzz/regressions/.

// Oracle SQL text through the translator.
void translateText(const QByteArray& input);
// An anonymous block through the PL/SQL parser.
void parseBlockText(const QByteArray& input);
// Date and number masks: "text\nmask", parsed and formatted both ways.
void applyMasks(const QByteArray& input);
// A call of one of the SQL functions: the first byte picks the function, the second the
// number of arguments (0 to 5), then one typed argument after another (a type byte and its
// bytes up to the next 0xFF).
void callFunction(const QByteArray& input);

}  // namespace hostdb::fuzz
