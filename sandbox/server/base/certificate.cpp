/*
 * Keeps a P-256 key and a self-signed certificate as two PEM files in a folder.
 * LoadOrMakeCertificate returns the paths at once when both files exist; otherwise it fills in a
 * certificate, signs it and writes both. Check throws when the result it is given is a failure,
 * and Owned frees the OpenSSL objects on that way out too.
 */
#include "base/certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>

namespace Sandbox {
namespace {

constexpr long Day = 24 * 60 * 60;
constexpr long Lifetime = 3650 * Day;

template <typename T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

void Check(bool succeeded) {
    if (!succeeded) throw std::runtime_error("Cannot make the certificate");
}

void AddExtension(X509* certificate, int id, const char* value) {
    const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, nullptr, id, value));
    // The certificate takes its own copy, so the extension is still freed here.
    Check(extension && X509_add_ext(certificate, extension.get(), -1));
}

void WritePem(const Path& file, auto write) {
    const Owned<BIO, BIO_free> buffer(BIO_new(BIO_s_mem()));
    Check(buffer && write(buffer.get()));
    char* text = nullptr;
    // The text points into the buffer's own memory and is valid only while the buffer lives.
    const size_t size = BIO_get_mem_data(buffer.get(), &text);
    WriteFile(file, {text, size});
}

}  // namespace

Certificate LoadOrMakeCertificate(const Path& folder) {
    const Certificate files{folder / "certificate.pem", folder / "key.pem"};
    // If just one of the two is there, both are made anew, since a key and a certificate only work
    // as a pair.
    if (exists(files.certificateFile) && exists(files.keyFile)) return files;

    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> owner(X509_new());
    X509* certificate = owner.get();
    Check(key && certificate);

    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting a day early lets a client whose clock runs a little behind accept it.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -Day);
    X509_gmtime_adj(X509_getm_notAfter(certificate), Lifetime);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Mirrorling sandbox"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, key.get());
    AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(certificate, NID_basic_constraints, "critical,CA:FALSE");
    // The signature covers the fields above, so they must be set before it.
    Check(X509_sign(certificate, key.get(), EVP_sha256()));

    WritePem(files.keyFile,
             [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    WritePem(files.certificateFile, [&](BIO* out) { return PEM_write_bio_X509(out, certificate); });
    return files;
}

}  // namespace Sandbox
