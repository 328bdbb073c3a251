/*
 * Checks a base64 signature over a text, by SHA-256, against the public key in the settings.
 */
#include "server/web/store_receipts.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

#include "core/base64.h"
#include "core/settings.h"

namespace apsis::server {

bool isSignedByStore(const std::string& text, const std::string& signature) {
    const std::vector<std::uint8_t> der = zunBase64::decodeToByteArray(settings().store_public_key);
    const std::vector<std::uint8_t> signed_bytes = zunBase64::decodeToByteArray(signature);
    // d2i_PUBKEY advances the pointer it is given, so it gets one of its own.
    const unsigned char* cursor = der.data();
    // An empty or unreadable key becomes null here, and the answer is then false.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        der.empty() ? nullptr : d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der.size())), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The null checks come before OpenSSL uses either pointer. Verifying gives 1 for a match, but
    // 0 or a negative number otherwise, so a bare truth test would accept an error.
    return key && context && !signed_bytes.empty() &&
           EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), signed_bytes.data(), signed_bytes.size(),
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

}  // namespace apsis::server
