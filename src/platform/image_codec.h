// PNG and JPEG. Pictures may come from other players, so nothing in them is trusted. These functions
// need no `Platform`.
#pragma once

#include <string>
#include <string_view>

#include "base/pixels.h"
#include "platform/expected.h"

namespace apsis {

inline constexpr int kMaxImageSide = 4096;

inline constexpr std::string_view kPngSignature = "\x89PNG";
inline constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

// Whether the bytes begin as a PNG or a JPEG file does, whatever the name they came under.
inline bool hasImageSignature(std::string_view bytes) {
    return bytes.starts_with(kPngSignature) || bytes.starts_with(kJpegSignature);
}

// Tells the format by the first bytes. Fails for a picture that is broken, cut short, or wider or
// taller than `max_side`.
Expected<Pixels> decodeImage(std::string_view bytes, int max_side = kMaxImageSide);

Expected<std::string> encodePng(const Pixels& pixels);

}  // namespace apsis
