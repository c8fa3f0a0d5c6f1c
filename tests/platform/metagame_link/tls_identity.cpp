/*
 * Makes a P-256 key and a certificate signed with that same key, and writes both into one PEM
 * file.
 */
#include "tests/platform/metagame_link/tls_identity.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

namespace velkor {

std::filesystem::path WriteIdentity(const std::filesystem::path& file, const std::string& host) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1, 0);
    // Issuer and subject are one name, as a self-signed certificate needs.
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    X509_set_pubkey(certificate, key);
    // The signature covers the name, dates and key set above, so it comes after them.
    X509_sign(certificate, key, EVP_sha256());

    BIO* out = BIO_new_file(file.c_str(), "w");
    PEM_write_bio_X509(out, certificate);
    // Without a cipher the key is written unencrypted, and loading it asks for no passphrase.
    PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return file;
}

}  // namespace velkor
