/*
 * Rewrites text from outside so that markup or macros in it lose their effect, and reads
 * attributes out of tags. Each neutralizing function works on its own set of characters, because
 * labels, picture addresses and messages react to different ones. The functions keep no state and
 * return new strings.
 */
#include "ui/markup.h"

#include <fmt/format.h>

#include "base/text.h"
#include "scene/glyph_rules.h"

namespace apsis {

std::string neutralizeMarkup(std::string_view text) {
    // Tags, attribute values, entities, placeholders, and macros with their alternatives.
    constexpr std::string_view kActive = "<>'&#%|[]";
    std::string safe;
    for (const char byte : text) {
        // The active characters are all ASCII, so the bytes of a multi-byte UTF-8 character never
        // match and pass through whole.
        if (kActive.find(byte) == kActive.npos) {
            safe += byte;
        } else {
            appendCodePoint(safe, byte + kFullWidthShift);
        }
    }
    return safe;
}

std::string neutralizePicture(std::string_view reference) {
    constexpr std::string_view kLogos = "res://corplogo";
    constexpr std::string_view kActive = "<>'|[]()";
    const bool is_logo = reference.starts_with(kLogos) && !contains(reference, "_");
    if (!is_logo && !reference.starts_with("http://") && !reference.starts_with("https://") &&
        !reference.starts_with('/')) {
        return std::string(kLogos) + "0";
    }
    std::string safe;
    for (const char byte : reference) {
        // Percent-encoding keeps a web address usable: '<' becomes %3C. '%' itself is left alone,
        // so an address that is already encoded is not encoded twice.
        safe += kActive.find(byte) == kActive.npos ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
    return safe;
}

std::string neutralizeMacros(std::string_view text) {
    return replaceAll(text, "%(", "% (");
}

std::optional<std::string> tagAttribute(std::string_view tag, std::string_view name) {
    // The leading space keeps "type" from matching inside "subtype". A value without its closing
    // quote counts as absent.
    const std::string marker = " " + std::string(name) + "='";
    const size_t found = tag.find(marker);
    if (found == tag.npos) return std::nullopt;
    const std::string_view rest = tag.substr(found + marker.size());
    const size_t end = rest.find('\'');
    return end == rest.npos ? std::nullopt : std::optional(std::string(rest.substr(0, end)));
}

std::string tagAttribute(std::string_view tag, std::string_view name, std::string_view fallback) {
    return tagAttribute(tag, name).value_or(std::string(fallback));
}

}  // namespace apsis
