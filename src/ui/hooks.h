// What the toolkit needs of the game's features. Start-up fills these; until then each gives nothing.
#pragma once

#include <string>

#include "core/hook.h"
#include "display/sprite.h"

namespace apsis {

class TArtikul;

struct UiHooks {
    // The animated panel art: a maze, sweeping columns, snakes and a particle burst.
    Hook<Ref<UISprite>(int ww, int hh)> initAbstra6;
    Hook<Ref<UISprite>(int ww, int hh, int variant)> initAbstra7;
    Hook<Ref<UISprite>(int ww, int hh)> initAbstra5;
    Hook<Ref<UISprite>(int variant)> initAbstra11;

    // The icons of the abilities that the current player has with this capsule.
    Hook<Ref<UISprite>(TArtikul* capsule, int ww)> capsuleSkillIcons;
    Hook<Ref<UISprite>(TArtikul* camouflage)> constructKamuUI;

    Hook<void(const std::string& uid)> visitFriendWithLoad;
};

inline UiHooks& uiHooks() {
    static UiHooks hooks;
    return hooks;
}

}  // namespace apsis
