// The attributes of an inline block's tag, by type.
#pragma once

#include <string>
#include <string_view>

#include "base/number.h"
#include "base/value.h"
#include "ui/markup.h"

namespace apsis {

// Looks at the tag's text, which must outlive it.
class BlockTag {
public:
    explicit BlockTag(std::string_view tag) : tag_(tag) {}

    bool has(std::string_view name) const { return tagAttribute(tag_, name).has_value(); }
    std::string text(std::string_view name, std::string_view def = {}) const {
        return tagAttribute(tag_, name, def);
    }
    // NaN for a text that is no number.
    double number(std::string_view name, double def = 0) const {
        return has(name) ? textToNumber(text(name)) : def;
    }
    int integer(std::string_view name, int def = 0) const { return toInt(number(name, def)); }
    // A size or a colour; missing when the attribute is absent or empty.
    Value style(std::string_view name) const { return text(name).empty() ? Value() : Value(text(name)); }
    std::string itemReference() const { return text("artk", "0"); }

private:
    std::string_view tag_;
};

}  // namespace apsis
