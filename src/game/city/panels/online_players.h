// A few of the players who are online, drifting over the city in their capsules. A tap challenges one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/sprite.h"

namespace apsis {

class OnlinePlayers : public RefCounted {
public:
    OnlinePlayers(Ref<UISprite> layer, Ref<UISprite> trail_layer);

    // `change` is {id, info, state_inboy}, as the chat broadcasts it. The notice of a leave has no `info`.
    void apply(const Value& change);

private:
    struct Entry {
        std::string id;
        Ref<UISprite> spr;
        int state_inboy = 0;
        std::int64_t ts = 0;  // When it was made or last changed its state, in Unix seconds.
    };
    using Entries = std::vector<Entry>;

    void thinOut();
    void add(const std::string& id, const Value& info);
    void changeState(Entries::iterator entry, int state);
    Entries::iterator fadeOut(Entries::iterator entry);

    Ref<UISprite> layer_;
    Ref<UISprite> trail_layer_;
    Entries animated_rt_users_;
};

}  // namespace apsis
