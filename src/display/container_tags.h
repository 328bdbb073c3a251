// Text tags by which dialogs, menus and marked widgets are found. The registry keeps no sprite alive, and a
// sprite loses all its tags when it leaves the stage. Above the toolkit, call these through `UIDialogUtil`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/sprite.h"

namespace apsis {

class ContainerTags {
public:
    static constexpr const char* DIALOGTAGS_PRIMARY = "dtag_primary";      // The large menus.
    static constexpr const char* DIALOGTAGS_SECONDARY = "dtag_secondary";  // Alerts and other pop-ups.

    static void tagContainer(const Ref<UISprite>& sprite, std::string_view tag);
    // In the order in which the sprites got their first tag.
    static std::vector<Ref<UISprite>> getContainers(std::string_view tag);
    // The oldest, or null.
    static Ref<UISprite> getContainer(std::string_view tag);
    static std::vector<std::string> containerTags(const Ref<UISprite>& sprite, bool include_parents = false);
    static bool hasTag(const Ref<UISprite>& sprite, std::string_view tag, bool include_parents = false);

    // Both drop every tag of a sprite.
    static bool untagContainer(const Ref<UISprite>& sprite);
    static int untagContainersByTag(std::string_view tag);

    // Of the sprites in one queue only the newest is visible; when it leaves, the one before it returns.
    static void attachVisibilityQueue(const Ref<UISprite>& sprite, std::string_view queue);
};

}  // namespace apsis
