// How a node's pixels combine with what is beneath them.
#pragma once

#include <cstdint>
#include <string_view>

namespace apsis {

enum class BlendMode : std::uint8_t {
    Inherit,  // the parent's; Normal at the stage
    Normal,
    Add,
    Multiply,
    Screen,
    None,  // overwrites, ignoring alpha
};

// For data: "normal", "add", "multiply", "screen" and "none". Any other name gives Inherit.
BlendMode blendModeNamed(std::string_view name);

}  // namespace apsis
