// The store's receipts, which it signs with its own key: RSA with SHA-256 over what it vouches for.
#pragma once

#include <string>

#include "base/value.h"

namespace apsis::server {

// Whether the store's public key in the settings verifies the Base64 signature of `text`. Without a key,
// nothing does.
bool isSignedByStore(const std::string& text, const std::string& signature);

}  // namespace apsis::server
