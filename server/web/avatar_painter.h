// The generated avatar: translucent quadrangles, each "-xRGBA-" and four points of two hexadecimal bytes.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/pixels.h"

namespace apsis::server {

struct AvatarStep {
    std::array<double, Pixels::kChannels> color;  // From 0 to 1, as the corners are.
    std::array<Point, 4> corners;
};

using AvatarSteps = std::vector<AvatarStep>;

// Nothing for steps that are malformed or too many.
std::optional<AvatarSteps> readAvatarSteps(std::string_view text);
Pixels paintAvatar(const AvatarSteps& steps, int size);

}  // namespace apsis::server
