// The building site. At home it is a strip of buildings that the corporations contest; on a visit it shows
// the friend's ratings, and leads to their clan and to the hacker.
#pragma once

#include <map>
#include <string>

#include "game/rooms/building_effect.h"
#include "game/rooms/building_scores.h"
#include "game/rooms/common/player_room.h"
#include "game/rooms/hacker_virus.h"
#include "game/rooms/room_music.h"

namespace apsis {

class BuildingView;
class UIAreaScrollable;

class BuildstRoom : public PlayerRoom, public BuildingScores, public HackerVirus, public RoomMusic {
public:
    static constexpr const char* kCloseButtonTag = "buildst_closebt";
    static constexpr const char* kWorkshopButtonTag = "buildst_resbt";
    static constexpr const char* kVirusButtonTag = "defbt_bugaction";

    enum class Page { kPrizeOrInfo, kActions };

    // ---- Services that need no screen

    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);
    // Null elsewhere, and while it is being built.
    static Ref<BuildstRoom> onStage();
    // Goes to the player's clan room, unless a virus has shut it or the other player has no clan.
    static void openArtel(TUser* user, bool fromMap);

    // Shows another player's action that the chat has reported, at most one in ten seconds.
    static void onServerMessageBldCheck(const Value& message);
    // Puts a player's picture with the icon of an action, which may be null, on a sprite.
    static void showBldChangeAction(const Ref<UISprite>& sprite, const Value& action,
                                    const std::string& picture, bool fly_off, Point shift = {});
    // Shows and books a change of a score that the server has confirmed.
    static void showBldChangeEffect(const std::string& building_id, int corporation, int points);

    // ---- The screen

    explicit BuildstRoom(const TransitionParams& params);

    void updateView(bool reset = false) override;
    bool onTimer() override;
    // Once a run, and never in one that has had the buying tutorial.
    void showIntroArrow(const Ref<UISprite>& target);
    // Attacks the friend; at home, offers the cure.
    void startBugAction(bool check_online = true);

    // ---- The buildings

    BuildingState getBldState(const Value& building) const;
    BuildingEffect getBldEffect(const Value& building, const Value& action) const;
    // Rereads the scores of the buildings that are drawn.
    void updateZdanBalances(bool withReset, bool with_spinner);
    // `directly` is for the dialog's own switch, which goes past the prize to the information.
    void buildingTap(const Value& building, Page page, bool directly = false);
    // Pays for an action and applies the points that the dialog has shown.
    void doBldEffect(const Value& building, const Value& action, const BuildingEffect& effect);

    // The first site of a run whose player has never taken a prize gives them all away.
    const bool tutor_buy_mode;

private:
    // The timers outlive the room, and reach whichever site is up when they fire.
    static void redrawLater(std::string_view timer_name, double delay_ms);
    static void rereadLater(std::string_view timer_name);
    static Ref<BuildingView> shownBuilding(const std::string& building_id);
    static void applyAction(const Value& building, const Value& action, const BuildingEffect& effect,
                            int pressed_ts);

    void addStrip();
    void addHomeButtons();
    void addVisitButtons();
    void showTutorial() const;
    // Counts the visit and points at the way out, or shows the friend's ratings; and opens the shutters.
    void welcome(const Ref<UIButton>& close);
    Ref<BuildingView> addBuilding(const Value& building);
    bool mayOpen(const std::string& building_id) const;
    void offerPrize(const Value& building, const BuildingState& state) const;

    Ref<UIAreaScrollable> strip_;
    Ref<UIButton> workshop_button_;
    std::map<std::string, Ref<BuildingView>> buildings_afs_;
    int zdan_inprogress_ = 0;  // Ladder reads in flight.
    bool onshow_zdanb_ = false;
};

}  // namespace apsis
