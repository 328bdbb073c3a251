#include "data/item_reference.h"

#include "base/number.h"
#include "base/text.h"

namespace apsis {

ItemReference ItemReference::split(std::string_view text) {
    const std::vector<std::string> parts = apsis::split(text, "|");
    const std::vector<std::string> object = apsis::split(parts[0], "x");
    const bool counted = object.size() > 1;

    ItemReference reference;
    reference.object_id = toInt(textToNumber(object[counted ? 1 : 0]));
    if (counted) reference.count = toInt(textToNumber(object[0]));
    if (parts.size() > 1) reference.profile_id = parts[1];
    if (parts.size() > 2 && !parts[2].empty()) reference.mul = textToNumber(parts[2]);
    return reference;
}

std::string ItemReference::toString() const {
    std::string text = count > 1 ? std::to_string(count) + "x" : "";
    text += std::to_string(object_id);
    if (!profile_id.empty() || mul != 1) text += "|" + profile_id;
    if (mul != 1) text += "|" + numberToText(mul);
    return text;
}

}  // namespace apsis
