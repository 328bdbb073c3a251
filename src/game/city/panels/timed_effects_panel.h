// The player's running timed effects and their ticket to the tournament, each with the time that it has left.
#pragma once

#include <string>
#include <vector>

#include "display/sprite.h"

namespace apsis {

class TUser;

class TimedEffectsPanel : public UISprite {
public:
    void refresh(const TUser& user);

private:
    struct Entry {
        std::string name;
        Ref<UISprite> spr;
        Ref<UISprite> lbl;
    };

    void addEntry(const std::string& name, const std::string& item_reference);
    void layOut(const Value& seconds_left);

    std::vector<Entry> cur_panel_;  // Oldest first.
    bool firstInited_ = false;
};

}  // namespace apsis
