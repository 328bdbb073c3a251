// The rows of the chat's lists. Whatever other players wrote is shown as literal text.
#pragma once

#include <string>
#include <string_view>

#include "display/sprite.h"

namespace apsis {

Ref<UISprite> createUserRow(const Value& record);
Ref<UISprite> createMessageRow(const Value& message);

// For a line that the sender's game wrote, or claims to have: keeps stress, colours and small pictures of
// the skin, and makes all other markup literal.
std::string keepFormattingOnly(std::string_view text);

}  // namespace apsis
