/*
 * Builds a throwaway TLS identity with OpenSSL and keeps it on disk for as long as its owner
 * lives. Make creates the folder first, then fills in and signs the certificate in memory, and
 * writes both PEM files last. The result object owns the folder from the moment it exists, so a
 * later failure removes it through the destructor.
 */
#include "tests/support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

namespace tw::test {

namespace {

bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself; "hash" reads
    // the public key through this context.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

bool WritePem(const std::string& path, X509* cert, EVP_PKEY* key) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = cert ? PEM_write_X509(f, cert) == 1
                   : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose comes first so the file is closed even after a failed write, and a failed final flush
    // also counts as failure.
    return fclose(f) == 0 && ok;
}

}  // namespace

std::unique_ptr<TestCertificate> TestCertificate::Make(std::string* error) {
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return std::unique_ptr<TestCertificate>();
    };
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-cert-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data()))
        return fail("no temporary folder");
    std::unique_ptr<TestCertificate> result(new TestCertificate());
    result->mFolder = pattern;
    result->mCertFile = pattern + "/cert.pem";
    result->mKeyFile = pattern + "/key.pem";

    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        return fail("no key");
    X509* cert = X509_new();
    bool ok = cert != nullptr;
    if (ok) {
        // Versions count from zero: 2 means X.509 v3, which extensions require.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(getpid()));
        // Starting an hour back tolerates small clock differences.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Copies the subject, so the CN must already be set.
        X509_set_issuer_name(cert, name);
        ok = AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
             AddExtension(cert, NID_ext_key_usage, "serverAuth") &&
             AddExtension(cert, NID_subject_key_identifier, "hash") &&
             AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
             X509_sign(cert, key, EVP_sha256()) > 0;
    }
    ok = ok && WritePem(result->mCertFile, cert, nullptr) &&
         WritePem(result->mKeyFile, nullptr, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok)
        return fail("the certificate could not be made");
    return result;
}

TestCertificate::~TestCertificate() {
    std::error_code ec;
    if (!mFolder.empty())
        std::filesystem::remove_all(mFolder, ec);
}

}  // namespace tw::test
