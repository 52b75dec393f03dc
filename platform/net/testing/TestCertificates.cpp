/*
 * Generates P-256 keys and X.509 certificates with OpenSSL and writes them out as PEM for TLS
 * tests. One self-signed authority signs two server certificates, one valid for the loopback
 * address and one for a different host; a second self-signed authority signs neither. Keys and
 * certificates live in owning pointers, and each checked failure becomes an exception, so
 * unwinding releases whatever was already built. Generation runs to the end before writing starts,
 * and a certificate can only be made once its issuer exists.
 */
#include "platform/net/testing/TestCertificates.h"

#include <QDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace platform::net::testing {

namespace {

// Lets the smart pointer release the OpenSSL handle when a later check throws halfway through
// generation.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

// Here `issuer` and `cert` form the context from which OpenSSL derives the key identifiers.
// X509_add_ext stores a copy, so the local extension is still ours to free, and -1 appends it
// after those already present.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `subjectKey`, signed by `issuerKey` (itself when issuer is null).
Cert newCertificate(const char* commonName, EVP_PKEY* subjectKey, X509* issuer, EVP_PKEY* issuerKey,
                    bool authority, const char* altNames) {
    Cert cert(X509_new());
    check(cert != nullptr, "certificate");
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[12];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the 12-byte serial positive without a padding byte in its DER
    // encoding.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Starting a day in the past tolerates clocks that disagree; with the 30 days ahead, the
    // validity window spans 31 days.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Orvek test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate acts as its own signer. Its subject name must be filled in by now,
    // because the issuer name is copied from it.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // The hash is taken from the public key, so the key has to be set first. An authority needs
    // this identifier as well, because "keyid:always" below reads it from the issuer and fails
    // without it.
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (authority) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), signer, NID_subject_alt_name, altNames);
    }
    // Signing comes last because the signature covers the names, dates and extensions; changing
    // any of them afterwards would invalidate it. X509_sign returns the signature's length, hence
    // the test for more than zero.
    check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "signature");
    return cert;
}

void writeCertificate(const QString& path, X509* cert) {
    FILE* f = std::fopen(path.toLocal8Bit().constData(), "w");
    check(f != nullptr, "certificate file");
    const bool ok = PEM_write_X509(f, cert) == 1;
    // Closed before the result is checked, so that a throw does not leak the handle.
    std::fclose(f);
    check(ok, "certificate write");
}

void writeKey(const QString& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.toLocal8Bit().constData(), "w");
    check(f != nullptr, "key file");
    // No cipher and no passphrase are given, so the key is stored unencrypted and a server can
    // load it without a prompt.
    const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    check(ok, "key write");
}

}  // namespace

TestCertificates TestCertificates::create(const QString& directory) {
    const QDir dir(directory);
    TestCertificates files;
    files.directory = directory;
    files.caFile = dir.filePath(QStringLiteral("test-ca.pem"));
    files.serverCertificate = dir.filePath(QStringLiteral("server.pem"));
    files.serverKey = dir.filePath(QStringLiteral("server-key.pem"));
    files.otherHostCertificate = dir.filePath(QStringLiteral("other-host.pem"));
    files.otherHostKey = dir.filePath(QStringLiteral("other-host-key.pem"));
    files.unrelatedCaFile = dir.filePath(QStringLiteral("unrelated-ca.pem"));

    const Key caKey = newKey();
    const Cert ca =
        newCertificate("Orvek test authority", caKey.get(), nullptr, caKey.get(), true, nullptr);
    const Key serverKey = newKey();
    const Cert server = newCertificate("127.0.0.1", serverKey.get(), ca.get(), caKey.get(), false,
                                       "IP:127.0.0.1,DNS:localhost");
    const Key otherKey = newKey();
    const Cert other = newCertificate("elsewhere.invalid", otherKey.get(), ca.get(), caKey.get(),
                                      false, "DNS:elsewhere.invalid");
    const Key unrelatedKey = newKey();
    const Cert unrelated = newCertificate("Unrelated test authority", unrelatedKey.get(), nullptr,
                                          unrelatedKey.get(), true, nullptr);

    // A failure up to here leaves the directory untouched, while a failed write leaves the earlier
    // files behind. The private keys of both authorities are never written, so nothing more can be
    // signed with them after this returns.
    writeCertificate(files.caFile, ca.get());
    writeCertificate(files.serverCertificate, server.get());
    writeKey(files.serverKey, serverKey.get());
    writeCertificate(files.otherHostCertificate, other.get());
    writeKey(files.otherHostKey, otherKey.get());
    writeCertificate(files.unrelatedCaFile, unrelated.get());
    return files;
}

}  // namespace platform::net::testing
