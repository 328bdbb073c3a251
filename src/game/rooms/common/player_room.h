// A room that belongs to a player, who may be the current one or somebody being visited.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/sprite.h"
#include "display/state_man.h"
#include "ui/button_options.h"

namespace apsis {

class UFriends;
class UInfo;

class PlayerRoom : public UISprite {
public:
    // These rooms need nothing that the login has not loaded.
    static std::vector<std::string> stateAssetsList(TransitionParams& params);

    virtual void updateView(bool reset) = 0;
    // Sends the player's pending changes now and then. False, which keeps the timer running.
    virtual bool onTimer();
    void onBroadcast() { updateView(true); }

    TUser* const currentUser;
    const bool isUserHome;
    Ref<UFriends> uiFriends;
    Ref<UInfo> uiUserInfo;

protected:
    PlayerRoom(const TransitionParams& params, std::string help_page);

    Ref<UIButton> addCloseButton(std::string_view label_key, ClickAction leave);
    void redrawOn(std::string_view event);
    void startRoomTimer(std::string_view timer_name);

    const Ref<UISprite> bg_main;
};

// A room whose content lies in a frame, with a narrow bay on the left and a wide well beside it.
class FramedRoom : public PlayerRoom {
public:
    static constexpr Point kContentSize = {600, 330};
    static constexpr double kBayWidth = 176;

protected:
    struct Look {
        std::string help_page;
        std::string title_key;
        bool with_station = true;
    };

    FramedRoom(const TransitionParams& params, const Look& look);

    // An empty layer of kContentSize in the well.
    Ref<UISprite> addContentLayer();
    // Hangs a panel from the top of the bay.
    void addToBay(const Ref<UISprite>& panel);
    // For the places of the layout table, which lie left of the well's middle.
    void addToWell(const Ref<UISprite>& child, const Placement& at);
    // Counts the visit, and once for each id points at the help button.
    void greet(std::string stat_page, std::string help_arrow_id);

    const Ref<UISprite> zmod_fg;
};

}  // namespace apsis
