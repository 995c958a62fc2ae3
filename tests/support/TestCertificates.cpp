/*
 * Makes a server certificate on the fly and signs it with the test authority's root. A fresh P-256
 * key is generated, signed_certificate fills in a one-day v3 certificate for it, and both are
 * written as PEM files to the paths that cert() and key() name. Every OpenSSL object is held by a
 * unique_ptr with its own free function, so the checks, which throw runtime_error, leak nothing.
 */
#include "TestCertificates.h"
#include "TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace wstest {

namespace {

// Adapts an OpenSSL free function to a unique_ptr deleter, so each pointer type below is released
// with its matching function.
template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using X509Ptr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, Freer<X509_EXTENSION, X509_EXTENSION_free>>;

struct FileCloser {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Every failure of this file throws with the "test certificate: " prefix and a short reason.
void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test certificate: ") + what);
    }
}

X509Ptr read_certificate(const std::string& path) {
    BioPtr bio(BIO_new_file(path.c_str(), "r"));
    check(bio != nullptr, "cannot open the authority's certificate");
    X509Ptr certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    check(certificate != nullptr, "cannot read the authority's certificate");
    return certificate;
}

KeyPtr read_key(const std::string& path) {
    BioPtr bio(BIO_new_file(path.c_str(), "r"));
    check(bio != nullptr, "cannot open the authority's key");
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    check(key != nullptr, "cannot read the authority's key");
    return key;
}

void add_extension(X509* certificate, X509V3_CTX& context, int nid, const std::string& value) {
    ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    check(extension != nullptr && X509_add_ext(certificate, extension.get(), -1) == 1, "bad extension");
}

X509Ptr signed_certificate(EVP_PKEY* key, const std::string& common_name, const std::string& alt_names) {
    // The root certificate and key are read again for each certificate that is made.
    const X509Ptr authority = read_certificate(testsupport::testca("root.pem"));
    const KeyPtr authority_key = read_key(testsupport::testca("root.key"));
    X509Ptr certificate(X509_new());
    check(certificate != nullptr, "no memory");
    unsigned char random[8];
    check(RAND_bytes(random, sizeof random) == 1, "no random serial");
    // Clearing the top bit of the first byte keeps the 64-bit serial positive, so 0xFF in that
    // byte becomes 0x7F, leaving at most 63 random bits.
    std::uint64_t serial = random[0] & 0x7F; // positive, as serial numbers are
    for (std::size_t i = 1; i < sizeof random; ++i) {
        serial = (serial << 8) | random[i];
    }
    // Version 2 is X.509 v3, as the field counts from zero. Validity starts an hour back, so a
    // peer whose clock is a little behind still accepts it, and ends 24 hours from now.
    check(X509_set_version(certificate.get(), 2) == 1 &&
              ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate.get()), serial) == 1 &&
              X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600) != nullptr &&
              X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24L * 3600) != nullptr &&
              X509_set_pubkey(certificate.get(), key) == 1 &&
              X509_set_issuer_name(certificate.get(), X509_get_subject_name(authority.get())) == 1,
          "cannot fill in the certificate");
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    // A length of -1 makes OpenSSL take the NUL-terminated string.
    check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                                     0) == 1,
          "bad common name");
    X509V3_CTX context;
    // Ties the issuer and subject together so that extensions referring to either can be built.
    X509V3_set_ctx(&context, authority.get(), certificate.get(), nullptr, nullptr, 0);
    add_extension(certificate.get(), context, NID_basic_constraints, "critical,CA:FALSE");
    add_extension(certificate.get(), context, NID_key_usage, "critical,digitalSignature");
    add_extension(certificate.get(), context, NID_ext_key_usage, "serverAuth");
    if (!alt_names.empty()) {
        add_extension(certificate.get(), context, NID_subject_alt_name, alt_names);
    }
    // X509_sign answers the signature's size, which is positive on success.
    check(X509_sign(certificate.get(), authority_key.get(), EVP_sha256()) > 0, "cannot sign");
    return certificate;
}

std::unique_ptr<std::FILE, FileCloser> open_for_writing(const std::string& path) {
    // The "e" mode flag opens the file close-on-exec, so child processes do not inherit it.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "we"));
    check(file != nullptr, "cannot write into the temporary folder");
    return file;
}

} // namespace

MadeCertificate::MadeCertificate(const std::string& common_name, const std::string& alt_names) {
    const KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "cannot make a key");
    const X509Ptr certificate = signed_certificate(key.get(), common_name, alt_names);
    // The temporary FILE closes at the end of this statement, which flushes the PEM before the key
    // is written.
    check(PEM_write_X509(open_for_writing(cert()).get(), certificate.get()) == 1, "cannot write it");
    check(PEM_write_PrivateKey(open_for_writing(this->key()).get(), key.get(), nullptr, nullptr, 0, nullptr,
                               nullptr) == 1,
          "cannot write its key");
}

} // namespace wstest
