#pragma once

#include <QString>

namespace platform::net::testing {

// A throw-away certificate authority made on the spot, with what a TLS stand-in needs: a
// server certificate for 127.0.0.1 and localhost, a second server certificate for another
// host name, and an unrelated second authority. Every file is PEM, in `directory`.
struct TestCertificates {
    QString directory;
    QString caFile;             // the authority that signed both server certificates
    QString serverCertificate;  // for IP 127.0.0.1 and DNS localhost
    QString serverKey;
    QString otherHostCertificate;  // for DNS elsewhere.invalid only
    QString otherHostKey;
    QString unrelatedCaFile;  // an authority that signed nothing here

    // Writes the files into `directory` (which must exist). Throws std::runtime_error when
    // OpenSSL fails.
    static TestCertificates create(const QString& directory);
};

}  // namespace platform::net::testing
