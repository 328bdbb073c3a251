/*
 * Looks a direction up by name in a small table whose left and right rows mirror each other.
 */
#include "game/story/player/speech_direction.h"

#include <string>
#include <utility>

#include "game/story/story_errors.h"

namespace apsis {

const SpeechDirection& speechDirection(std::string_view text_dir) {
    using Icon = SpeechDirection::Icon;
    // Static, so the reference handed out stays valid after the call and the table is built once.
    static const std::pair<std::string_view, SpeechDirection> text_dir_styles[] = {
        {"no_icon", {}},
        {"left_icon", {true, TextAlign::Left, -20, -30, 1, Icon{{50, 10}, {20, -10}}}},
        {"right_icon", {true, TextAlign::Right, 20, 30, -1, Icon{{-50, 10}, {-20, -10}}}},
    };
    for (const auto& [name, direction] : text_dir_styles) {
        if (name == text_dir) return direction;
    }
    throw MalformedPhrase("unknown text_dir " + std::string(text_dir));
}

}  // namespace apsis
