// The flags of a chat message: free text, in which every test is a search for a part of it.
//
//     sys btl[def] duel[ask] duel_to[1_vk42]
#pragma once

#include <string>
#include <string_view>

#include "base/text.h"
#include "base/value.h"
#include "core/string_util.h"

namespace apsis {

class MessageFlags {
public:
    explicit MessageFlags(const Value& message) : text_(message["flags"].textOr()) {}

    bool has(std::string_view flag) const { return contains(text_, flag); }
    // What stands between the marker, such as "btl[", and the next "]"; empty without the marker.
    std::string value(std::string_view marker) const { return zunStringUtil::between(text_, marker, "]"); }

private:
    std::string text_;
};

}  // namespace apsis
