// The pictures of capsules and their effects. Each is centred on its sprite's origin, so it is placed, turned
// and scaled about its middle whether or not it has loaded yet. An empty address gives an empty sprite.
#pragma once

#include <string>
#include <string_view>

#include "display/sprite.h"

namespace apsis {

class TArtikul;

enum class Spinner { kHidden, kShown };

// The address under a key of the battle picture map; empty when there is none.
std::string battlePictureUrl(std::string_view key);
// An entry of an item's own picture map; empty also without an item.
std::string itemPictureUrl(const TArtikul* item, std::string_view key);

Ref<UISprite> centredPicture(const std::string& url);
// The same with an item icon's logical size.
Ref<UISprite> itemSizedPicture(const std::string& url, Spinner spinner = Spinner::kHidden);
// An embedded picture; null, with a warning, when it is missing.
Ref<UISprite> centredAsset(std::string_view name);

// Adds the child with its origin at a point of the parent, and gives it. Either may be null.
Ref<UISprite> addAt(const Ref<UISprite>& parent, Ref<UISprite> child, Point at = {});

// Lets the sprite drift about its place, up to `range` pixels each way, as bullets float beside a capsule.
void floatAbout(const Ref<UISprite>& sprite, double range);

}  // namespace apsis
