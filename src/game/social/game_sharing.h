// Holds back what the game wants to show or post until the player has a moment: information pages, events to
// boast about, the daily bonus and the vote on an opponent. They come one at a time, the newest first, in the
// rooms that `featureLooks().GameSharing` lists.
//
//     GameSharing::queueInfoPage(_lh("INFOPAGE.NOCAPSLS"));
//     GameSharing::queueGameEvent(Constants::EVNT_CAPCAMUF, Value::record({{"artk_title", artk->title}}));
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/later_event.h"
#include "ui/button.h"
#include "ui/dialog_looks.h"

namespace apsis {

struct InfoPageOptions {
    struct Caption {
        std::string text;
        Placement at;
    };

    bool allow_inout = false;  // pop in and out
    std::optional<std::string> bg_style;
    Ref<UIButton> cancel1_button;  // extra buttons of the bottom row, which close the page too
    Ref<UIButton> cancel2_button;
    ClickAction cancel_button_action;
    std::optional<bool> dim;  // false for no dim, true for a second one
    Ref<UISprite> footer_img;
    Ref<UISprite> leftUISprite;
    Ref<UISprite> leftUISprite2;
    std::optional<std::string> next_bt;
    bool next_stackable = false;  // offer to close all the pages that wait
    std::function<void()> onRemovedFromStage;
    std::optional<std::string> page_title;
    std::optional<Caption> page_title2;
    std::string share_event;  // the event that the page's share button posts,
    Value share_params;       // and its parameters
    std::string tutor_id;     // for the statistics
    std::vector<std::string> ui_decor;
};

class GameSharing {
public:
    using State = zunLaterEvent::State;

    struct Config {
        std::string strid_button_share = "GAME_EVENT.SHARE_BUTTON";
        std::string dialog_bg_style = dialog_looks::kTallBackground;
        std::string anmfk_bg_style = "popup_bg_cs30_t30";
        // Of a daily bonus that is taken at once, and of a stashed one.
        std::array<std::string, 2> db_profiles = {"apply_db", "apply_db2"};
        std::string db_infopanel_style = dialog_looks::kInfoPanelBackground;
        std::string db_strid_later_button = "LABEL.BONUS_STASH";
        std::string db_strid_infopanel = "LABEL.BONUS_STASH_WARNING";
        std::string db_strid_bonusinfo = "INFOPAGE.BONUS_DAILYBONUS";
        // The next wall post uses each of these, and clears it.
        std::optional<std::string> wallmessage_title;
        std::optional<std::string> wallmessage_appendix;
        std::optional<std::string> wallmessage_prependix;
    };

    static constexpr const char* INFOPAGE_QTAG = "showInfoPage";
    static Config config_default;
    // The event that was last offered to the wall, until the page reports the post.
    static inline std::string last_shared_ivent_id;

    static void queueInfoPage(std::string text, InfoPageOptions options = {});
    // `params` fills the macros of the event's texts, and is written to. Besides, `forced` skips the event's
    // dialog and `notification_ref_nick` names a player to notify.
    static void queueGameEvent(std::string event_id, Value params = {});
    static void queueDailyBonus(std::string bonus_idd, int bonus_num);
    // `player` is an opponent: {ppic, title, host, ref_id}.
    static void queueUserScor(Value player);

    // The tasks behind those. Each gives STATE_NOTSTARTED while it has to wait.
    static State showInfoPage(const std::string& text, InfoPageOptions options = {});
    static State startGameEvent(const std::string& event_id, Value params = {});
    static State showDailyBonus(const std::string& bonus_idd, int bonus_num);
    static State showAskUserScore(const Value& player, bool forced);

    // Whether one of the rooms is up, and not under a dialog. An empty list passes.
    static bool checkUiStatesAccessible(const std::vector<std::string>& states,
                                        bool checkForModalLock = true);
    // Null where sharing is off, and during a tutorial.
    static Ref<UIButton> addShareButton(const Ref<UISprite>& page, const std::string& event_id, Value params);
    // The item that today's next post earns, or an empty text. `inc_try` counts the post.
    static std::string getShareButtonBonus(bool inc_try = false);

private:
    static bool hasMoment(bool checkForModalLock = true);
    // Closes the information panels if a page may show now, and tells whether it may.
    static bool makeRoomForPage();
};

}  // namespace apsis
