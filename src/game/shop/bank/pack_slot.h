// The card of one of the bank's packs.
#pragma once

#include <functional>
#include <string>

#include "core/i18n.h"
#include "display/sprite.h"

namespace apsis {

// The text of a key that ends in the host's id, since every host has a currency of its own.
std::string hostText(std::string_view key_prefix, const TextParams& params = {});

// Null for a pack that gives nothing. Writes the labels into the pack, where the host finds the payment's
// title.
Ref<UISprite> constructPackSlot(const Value& pack, std::string_view icon, const std::function<void()>& onTap);

}  // namespace apsis
