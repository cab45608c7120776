// A self-signed certificate for 127.0.0.1, made at test time with OpenSSL,
// for a loopback HTTPS server and as a trust anchor handed to the client.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <string>

namespace tavix_test {

// Builds the key and the certificate in the constructor and frees both in the destructor; bOk
// reports whether every step worked, and when it is false the getters can return null pointers or
// an empty PEM string.
class TSelfSignedCert {
public:
  TSelfSignedCert() { pvt_bOk = pvt_bMake(); }
  ~TSelfSignedCert() {
    X509_free(pvt_lpCert);
    EVP_PKEY_free(pvt_lpKey);
  }
  // Copying is deleted because the object owns raw OpenSSL pointers, and two copies would free the
  // same key and certificate twice.
  TSelfSignedCert(const TSelfSignedCert&) = delete;
  TSelfSignedCert& operator=(const TSelfSignedCert&) = delete;

  bool bOk() const { return pvt_bOk; }
  X509* lpCert() const { return pvt_lpCert; }
  EVP_PKEY* lpKey() const { return pvt_lpKey; }
  const std::string& saPem() const { return pvt_saPem; }

private:
  // Stops at the first failing step and returns false; anything already allocated stays in the
  // fields, so the destructor still frees it.
  bool pvt_bMake() {
    pvt_lpKey = EVP_EC_gen("P-256");
    pvt_lpCert = X509_new();
    if (!pvt_lpKey || !pvt_lpCert) return false;
    // The version number counts from zero, so 2 selects X.509 version 3, which the subjectAltName
    // extension below needs.
    if (!X509_set_version(pvt_lpCert, 2)) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(pvt_lpCert), 1);
    // Valid from one hour before creation to 24 hours after, so a check made right away is already
    // inside the validity window.
    X509_gmtime_adj(X509_getm_notBefore(pvt_lpCert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(pvt_lpCert), 24 * 3600);
    if (!X509_set_pubkey(pvt_lpCert, pvt_lpKey)) return false;
    X509_NAME* lpName = X509_get_subject_name(pvt_lpCert);
    X509_NAME_add_entry_by_txt(lpName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Using the subject name as the issuer name, and signing with the certificate's own key below,
    // makes the certificate self-signed.
    if (!X509_set_issuer_name(pvt_lpCert, lpName)) return false;
    X509V3_CTX Ctx;
    X509V3_set_ctx_nodb(&Ctx);
    // The certificate is passed as both issuer and subject for the same reason.
    X509V3_set_ctx(&Ctx, pvt_lpCert, pvt_lpCert, nullptr, nullptr, 0);
    // The address goes in as an IP entry of subjectAltName, which is what checks against an IP
    // address host match.
    X509_EXTENSION* lpAltName = X509V3_EXT_conf_nid(nullptr, &Ctx, NID_subject_alt_name, "IP:127.0.0.1");
    if (!lpAltName) return false;
    const bool bAdded = X509_add_ext(pvt_lpCert, lpAltName, -1) == 1;
    // The extension is freed on both paths because the certificate keeps its own copy.
    X509_EXTENSION_free(lpAltName);
    if (!bAdded || X509_sign(pvt_lpCert, pvt_lpKey, EVP_sha256()) <= 0) return false;
    BIO* lpBio = BIO_new(BIO_s_mem());
    if (!lpBio) return false;
    bool bWritten = PEM_write_bio_X509(lpBio, pvt_lpCert) == 1;
    char* lpData = nullptr;
    // The data pointer points into the BIO's buffer, so the text is copied into pvt_saPem before
    // BIO_free releases that buffer.
    const long iLen = BIO_get_mem_data(lpBio, &lpData);
    if (bWritten && iLen > 0) pvt_saPem.assign(lpData, static_cast<size_t>(iLen));
    BIO_free(lpBio);
    return bWritten && !pvt_saPem.empty();
  }

  bool pvt_bOk = false;
  EVP_PKEY* pvt_lpKey = nullptr;
  X509* pvt_lpCert = nullptr;
  std::string pvt_saPem;
};

}  // namespace tavix_test
