#include "platform/desktop/receipt_signer.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace apsis {
namespace {

using KeyPointer = std::shared_ptr<EVP_PKEY>;

std::vector<unsigned char> decodeBase64(const std::string& text) {
    std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return {};
    // The block decoder counts the padding as bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::string encodeBase64(const std::vector<unsigned char>& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string sign(EVP_PKEY* key, const std::string& text) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = 0;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1) {
        return {};
    }
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1) {
        return {};
    }
    signature.resize(length);
    return encodeBase64(signature);
}

}  // namespace

std::function<std::string(const std::string&)> receiptSigner(const std::string& private_key) {
    const std::vector<unsigned char> der = decodeBase64(private_key);
    const unsigned char* cursor = der.data();
    EVP_PKEY* parsed =
        der.empty() ? nullptr : d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(der.size()));
    if (!parsed) return {};
    const KeyPointer key(parsed, EVP_PKEY_free);
    return [key](const std::string& text) { return sign(key.get(), text); };
}

}  // namespace apsis
