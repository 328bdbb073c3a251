// The inline markup of rich texts: reading a tag's attributes, and keeping other players' text out of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace apsis {

// Makes another player's text (a nick, a message, a clan's name) safe to join into the markup of any label,
// also inside an attribute or before macros are expanded. It reads the same: the characters that markup
// acts on become twins that our fonts draw alike. For showing only: never store or send the result.
std::string neutralizeMarkup(std::string_view text);
// The same for a picture reference: badge markers stay, and an address that is neither on the web nor on the
// game's server gives way to a plain portrait.
std::string neutralizePicture(std::string_view reference);
// For another player's text that goes into a message or a post, which have macros but no markup.
std::string neutralizeMacros(std::string_view text);

// The value of the first " name='value'" in a tag.
std::optional<std::string> tagAttribute(std::string_view tag, std::string_view name);
std::string tagAttribute(std::string_view tag, std::string_view name, std::string_view fallback);

}  // namespace apsis
