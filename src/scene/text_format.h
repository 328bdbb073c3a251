// How a run of outline text looks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace apsis {

enum class TextAlign { Left, Center, Right };

// For names that come from data: anything but "center" and "right" is left.
constexpr TextAlign textAlignNamed(std::string_view name) {
    return name == "center" ? TextAlign::Center : name == "right" ? TextAlign::Right : TextAlign::Left;
}

struct TextFormat {
    std::string font = {};  // An unknown name gives the default face.
    double size = 12;       // Pixels to the em.
    uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
};

}  // namespace apsis
