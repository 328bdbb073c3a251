/*
 * Makes keyed digests of secrets and compares them. proves digests the secret it is shown and
 * compares that with the kept proof, so the secret itself need not be kept.
 */
#include "server/proofs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

#include "core/md5.h"
#include "server/secrets.h"

namespace apsis::server {

std::string proofOf(std::string_view secret) {
    const std::string& key = proofKey();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest, &length)) {
        throw std::runtime_error("the proof of a secret could not be made");
    }
    // SHA-256 gives 32 bytes, so the text has 64 digits.
    return zunMd5::rstr2hex({reinterpret_cast<const char*>(digest), length});
}

bool proves(std::string_view secret, std::string_view proof) {
    return !proof.empty() && isSameSecret(proofOf(secret), proof);
}

bool isSameSecret(std::string_view a, std::string_view b) {
    // The sizes must agree first, since CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace apsis::server
