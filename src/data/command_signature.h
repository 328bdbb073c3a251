// The signature "_t" of protected main-API commands, as the client makes it and a server checks it. Both
// need the same markers in their settings.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

std::string energyDigest(int energy);
std::string experienceDigest(int experience);

// `proofs` are the digests of the energy and the experience that the data carries, in that order.
std::string commandSignature(std::string_view command, std::string_view proofs, const Value& data);

// Whether a command, as it arrived, carries the signature of an honest client.
bool isSignatureValid(std::string_view command, const Value& data, std::string_view signature);

}  // namespace apsis
