// What the session needs of the folders above it. Start-up fills these; until then each does nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "core/hook.h"

namespace apsis {

class TArtikul;
class TUser;
struct ItemTapOptions;

struct SessionHooks {
    struct CityAssets {
        std::vector<std::string> urls;
        std::map<std::string, std::string, std::less<>> image_atlas;  // picture to runtime atlas
    };

    struct GiftedItem {
        TArtikul* artk = nullptr;
        int count = 1;
    };

    // The start-up overlay. The lock is a counter, and its label only names the step.
    Hook<void(std::string_view label)> preloaderLock;
    Hook<void(std::string_view label)> preloaderUnlock;
    Hook<void()> preloaderClearLocks;
    Hook<void(std::string_view text)> preloaderText;  // an empty text removes it

    // Skin and tutorials.
    Hook<void()> initUISkinOnLogin;
    Hook<bool()> isTutorialActive;
    Hook<void()> cancelAllTutors;

    // The shutters, on the layer of UISTATE_USERTASKS_SUB.
    Hook<bool()> isStvorkiActive;
    Hook<void()> closeStvorki;  // at once
    Hook<void()> openStvorki;   // animated

    // The city.
    Hook<CityAssets()> addTutrAssets;
    Hook<void()> closeMap;
    Hook<void()> closeBattleLookup;
    Hook<void(TUser* user)> selectCorporationZERO;
    // Sets, asks for and starts `MainCity::BATTLE2AUTOSTART`; starting does nothing without a city screen.
    Hook<void(std::string_view queue_id, double wait_till_ts)> queueAutbattle;
    Hook<bool()> hasAutbattle;
    Hook<void()> startAutbattle;

    // `RtCore::getGameMot`.
    Hook<std::string()> getGameMot;

    // Gives the story player its size class and its parts, and returns the URLs that it wants preloaded.
    Hook<std::vector<std::string>(std::string_view vn_sizeclass, const Value& vn_compaunds_parts)>
        prepareStory;

    // Rooms and the bank.
    Hook<void()> precacheZdanBalances;
    Hook<void(const ItemTapOptions& overloads)> openBankOnTapError;

    // The social layer.
    Hook<std::string(TUser* user)> getUserWarNick;
    Hook<std::string(TUser* user)> getRefpp4UserImg;
    Hook<void()> pingChat;  // `MenuChat::onPing`, not forced
    Hook<void(std::string_view event_id, const Value& params)> queueGameEvent;
    // `GameSharing::queueInfoPage` with the items' icons as the footer, and `next_stackable`.
    Hook<void(std::string_view text, std::string_view tutor_id, const std::vector<GiftedItem>& items)>
        queueInfoPage;

    Hook<void(const Value& data_add)> submitQuestEvent;
};

inline SessionHooks& sessionHooks() {
    static SessionHooks hooks;
    return hooks;
}

}  // namespace apsis
