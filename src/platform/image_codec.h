// PNG and JPEG. Pictures may come from other players, so nothing in them is trusted. These functions
// need no `Platform`.
#pragma once

#include <string>
#include <string_view>

#include "base/pixels.h"
#include "platform/expected.h"

namespace apsis {

inline constexpr int kMaxImageSide = 4096;

// Tells the format by the first bytes. Fails for a picture that is broken, cut short, or wider or
// taller than `max_side`.
Expected<Pixels> decodeImage(std::string_view bytes, int max_side = kMaxImageSide);

Expected<std::string> encodePng(const Pixels& pixels);

}  // namespace apsis
