// The modality lock: a stack of container tags. While it holds any, taps count only inside a sprite that
// carries the top one. Above the toolkit, call these through `UIDialogUtil`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/sprite.h"

namespace apsis {

class Modality {
public:
    // Tags the sprite and puts the tag on top until the sprite leaves the stage. Gives the tag, which is a
    // new one unless it is named. Locking a sprite that is never shown shuts out every tap until it is
    // disposed.
    static std::string modalityLock(const Ref<UISprite>& sprite, std::string_view tag = {});
    // Lifts the lock, and drops all the sprite's tags.
    static void modalityUnlock(const Ref<UISprite>& sprite, std::string_view tag);
    // Keeps the sprite and what is inside it tappable under any lock.
    static void modalityIgnor(const Ref<UISprite>& sprite);
    // Whether a lock shuts the sprite out.
    static bool modalityIsLocked(const Ref<UISprite>& sprite);

    static std::string modalityNewTag();
    // The top one is last.
    static const std::vector<std::string>& modalLockTags();
};

}  // namespace apsis
