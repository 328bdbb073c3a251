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
// taller than `max_side`. A caller that needs no more than `least_side` pixels on the shorter side may get
// a JPEG at a half, a quarter or an eighth of its size that still has them, which costs far less to decode.
Expected<Pixels> decodeImage(std::string_view bytes, int max_side = kMaxImageSide, int least_side = 0);

Expected<std::string> encodePng(const Pixels& pixels);

}  // namespace apsis
