/*
 * Reads an item reference from text and writes it back: `split` cuts at the bars and then at the
 * first "x", and `toString` leaves out the parts that hold their defaults.
 */
#include "data/item_reference.h"

#include "base/number.h"
#include "base/text.h"

namespace apsis {

ItemReference ItemReference::split(std::string_view text) {
    const std::vector<std::string> parts = apsis::split(text, "|");
    const std::string_view object = parts[0];
    // Only the first "x" divides: "2x3x5" names the object "3x5", which is no number.
    const std::size_t times = object.find('x');

    ItemReference reference;
    if (times == std::string_view::npos) {
        reference.object_id = toInt(textToNumber(object));
    } else {
        reference.count = toInt(textToNumber(object.substr(0, times)));
        reference.object_id = toInt(textToNumber(object.substr(times + 1)));
    }
    if (parts.size() > 1) reference.profile_id = parts[1];
    if (parts.size() > 2 && !parts[2].empty()) reference.mul = textToNumber(parts[2]);
    return reference;
}

std::string ItemReference::toString() const {
    std::string text = count > 1 ? std::to_string(count) + "x" : "";
    text += std::to_string(object_id);
    // An empty profile still needs its bar when a multiplier follows: id 105 with 0.5 gives
    // "105||0.5", as with a single bar 0.5 would be read as the profile.
    if (!profile_id.empty() || mul != 1) text += "|" + profile_id;
    if (mul != 1) text += "|" + numberToText(mul);
    return text;
}

}  // namespace apsis
