#pragma once

#include <QByteArray>
#include <QString>

namespace hostdb {

// Salted PBKDF2-HMAC-SHA256 hashes for the passwords of users and roles; a password is never
// stored or compared in clear.
struct PasswordHash {
    QByteArray salt;  // random bytes
    QByteArray hash;  // derived key
    int iterations = 0;

    static PasswordHash make(const QString& password);
    bool matches(const QString& password) const;
};

}  // namespace hostdb
