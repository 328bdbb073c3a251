// The generated avatar: translucent quadrangles, each "-xRGBA-" and four points of two hexadecimal bytes.
#pragma once

#include <optional>
#include <string_view>

#include "base/pixels.h"

namespace apsis::server {

// Nothing for steps that are malformed or too many.
std::optional<Pixels> paintAvatar(std::string_view steps, int size);

}  // namespace apsis::server
