// Text with a format for each character, read from the small subset of HTML that the game's texts use.
#pragma once

#include <string_view>
#include <vector>

#include "scene/text_format.h"

namespace apsis {

// In rich text this character holds a place for a picture: it is blank and one em wide.
inline constexpr char CSS_INLINE_INVISCHAR = '#';

struct StyledText {
    struct Character {
        char32_t code = 0;
        size_t format = 0;  // An index into `formats`.
        int units = 1;      // How many UTF-16 indexes it takes; none for a line break made by a tag.
        bool is_placeholder = false;
    };

    struct Tag {
        std::string text;      // From "<" up to, but without, ">".
        int index = 0;         // Of the first character after the tag.
        int placeholders = 0;  // How many follow the tag directly.
    };

    static StyledText plain(std::string_view text, const TextFormat& format);
    // Knows <b>, <i>, <u>, <br>, <font color size face> and five entities. Other tags vanish, and so does a
    // tag that the end of the text cuts short. White space is kept.
    static StyledText html(std::string_view markup, const TextFormat& format);

    std::vector<TextFormat> formats;  // The first is the default.
    std::vector<Character> characters;
    std::vector<Tag> tags;
};

}  // namespace apsis
