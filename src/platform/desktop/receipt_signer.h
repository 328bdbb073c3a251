// The stand-in store's signatures of its receipts: RSA with SHA-256, as a store signs them.
#pragma once

#include <functional>
#include <string>

namespace apsis {

// Signs with a private key in Base64 (PKCS #8). Empty when there is no usable key.
std::function<std::string(const std::string& text)> receiptSigner(const std::string& private_key);

}  // namespace apsis
