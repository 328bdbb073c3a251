// The friends bar at the bottom of every room: a strip of side buttons, and a list of players that slides
// out under it. The view and whether the list is open are kept from room to room.
//
//     UFriends::activePageShowWikiHelp = "station-pochta";
//     make<UFriends>(room, params);  // the room owns it
//     UFriends::createUpperPanel(room, _l("TITLE.UPPERP.POCHTA"));
#pragma once

#include <array>
#include <string>
#include <vector>

#include "display/sprite.h"
#include "game/social/friend_actions.h"
#include "game/social/player_identity.h"

namespace apsis {

class UIButton;
struct FriendEntry;
struct TransitionParams;

class UFriends : public UISprite, public PlayerIdentity, public FriendActions {
public:
    enum View { kNoView = -1, kFriends = 1, kTopPlayers, kMostActive };

    // The container tags of the side buttons.
    static constexpr const char* kBankButtonTag = "buy_button";
    static constexpr const char* kHelpButtonTag = "defbt_info";
    static constexpr const char* kMailButtonTag = "buildst_vitrin";

    // The page that the help button opens; empty for the first.
    static inline std::string activePageShowWikiHelp;
    static void ShowWikiHelpA();
    // Puts the banner with a title at the top of a room (upper_panel.cpp).
    static void createUpperPanel(const Ref<UISprite>& stg, const std::string& title);

    UFriends(const Ref<UISprite>& stg, const TransitionParams& transition_params);

    // The list moves only at home. With `forcevisib` a view also opens the list, or shuts it if it shows.
    void setFriendpanelMode(View vm, bool forcevisib);
    void setFriendpanelVisib(bool onoff);
    void updateView();

    TUser* const currentUser;
    const bool isUserHome;

private:
    void addPanel();
    void addViewSwitches();
    void addSideButtons(bool stats_in_switch_place);
    void updateSwitches();
    void showList(std::vector<FriendEntry> entries, int limit, bool with_paging);
    void showLoadingNotice();
    void rerequestFriends(bool forced);
    void rerequestRatings(bool forced);

    static inline View currentView = kNoView;
    static inline int currentViewOffset = 0;
    static inline bool friendpanel_visible = false;
    static inline bool ratingsInitialized = false;

    std::array<Ref<UIButton>, 3> switches_;
    Ref<UISprite> title_;
    Ref<UISprite> content_;
    double view_iniy_ = 0;
    std::string view3_notchangedcc_;
};

}  // namespace apsis
