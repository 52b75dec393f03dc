/*
 * Derives a key from a password and a random salt, and checks a candidate by deriving again with
 * the stored salt and iteration count. The three fields therefore have to be stored and loaded
 * together.
 */
#include "hostdb/engine/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace hostdb {

namespace {
// Applies to new hashes only; matches() uses the count stored with each hash.
constexpr int kIterations = 4096;
constexpr int kSaltBytes = 16;
// Not stored with the hash: with another length, existing hashes would fail the size comparison.
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

// Compares without an early exit, so the time taken does not tell how much matched.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}
}  // namespace

PasswordHash PasswordHash::make(const QString& password) {
    PasswordHash result;
    result.salt.resize(kSaltBytes);
    QRandomGenerator::system()->generate(result.salt.begin(), result.salt.end());
    result.iterations = kIterations;
    result.hash = derive(password, result.salt, kIterations);
    return result;
}

bool PasswordHash::matches(const QString& password) const {
    // A default-constructed value matches no password, not even an empty one.
    if (iterations <= 0 || salt.isEmpty() || hash.isEmpty()) return false;
    return sameBytes(derive(password, salt, iterations), hash);
}

}  // namespace hostdb
