// The clan room.
#pragma once

#include <string_view>

#include "display/sprite.h"

namespace apsis {

class ArtlelRoom : public UISprite {
public:
    // The clan's card ("title", "owner", "logo" ...), or null while the clan is not cached.
    static Value getClanMeta(std::string_view clan_id);
};

}  // namespace apsis
