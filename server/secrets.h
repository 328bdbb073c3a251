// Chance that must not follow from the server's seed.
#pragma once

#include <fmt/format.h>

#include <random>
#include <string>

namespace apsis::server {

// 32 hexadecimal digits.
inline std::string unguessableToken() {
    std::random_device device;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
}

}  // namespace apsis::server
