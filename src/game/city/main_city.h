// The city: the hub from which the player reaches the rooms and looks for battles. The screen owns its panels
// (panels/) and the sector map (map/) and passes the game's events on to them; its static bases work without
// a screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/preloader.h"
#include "core/later_event.h"
#include "display/sprite.h"
#include "display/state_man.h"
#include "game/city/battle_lookup.h"
#include "game/city/city_layers.h"
#include "game/city/corporations.h"

namespace apsis {

class IdleSuggestion;
class OnlinePlayers;
class TimedEffectsPanel;
class UFriends;
class UIButton;
class UInfo;

class MainCity : public UISprite, public CityLayers, public BattleLookup, public Corporations {
public:
    static constexpr int CONST_MAXVISIBLE_RTUSERS = 7;
    static constexpr int CONST_MAX_LOCATIONS = 7;
    static constexpr const char* MAPSPRITE_TAG = "MAPSPRITE_TAG";
    // Container tags of the city's buttons, and of those beside the map.
    static constexpr const char* kPlayButtonTag = "bt_openmap";
    static constexpr const char* kFittingButtonTag = "zmod_bt";
    static constexpr const char* kBuildingButtonTag = "city_buildbt";
    static constexpr const char* kSaleButtonTag = "city_selkbt";
    static constexpr const char* kShopButtonTag = "city_magbt";
    static constexpr const char* kClanButtonTag = "buildst_artel";
    static constexpr const char* kQuestsButtonTag = "uiUserQuestsBt";

    // What a win has just added to a corporation's control of a location.
    struct LocationWin {
        int sectr = 0;
        int corp = 0;
        int control = 0;
    };

    // The conditions that select the items of the inventory, the shop's first tab and its specials.
    static const Value magazDsq_maini;
    static const Value magazDsq_tab1;
    static const Value magazDsq_specials;
    // The catalogue id of the selected capsule; 0 for none.
    static inline int selectedCapsule_last_artkid = 0;

    // ---- Services that need no screen

    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);
    static std::vector<std::string> stateAssetsList(TransitionParams& params);
    // Null outside the city, and while it is being built: so inside a transition's `after_transition` too.
    static Ref<MainCity> onStage();

    // Appends what the login preloads; only the first call of a process does.
    static void addTutrAssets(std::vector<std::string>& list);
    // Which of those pictures share the hub's atlas.
    static const PreloadOptions& mainui_atlass_map();

    static void openBuildst();
    static void openBoyBP();
    // A negative index is ignored.
    static void selectLocation(int new_location);
    // Unless animated, the city stays as the map left it: for callers that replace the screen next.
    static void closeMap(bool animated = false);
    // A deferred task that shows the first of these tips that the player has not seen.
    static zunLaterEvent::State showCityTutor(const std::vector<std::string>& ids);
    // Makes a newcomer's training battle the pending one, which the city follows up when its results close.
    static void queueNewcomerBattle(std::string_view queue);
    // The seconds until a periodic location's next start: 0 without a period, -1 while it is blocked.
    static int startBattleGetTurnirTime(int buria_loc);

    // ---- The screen

    explicit MainCity(const TransitionParams& params);
    ~MainCity() override;

    // A hard reset also rebuilds the capsule panel.
    void updateView(bool hard_reset = false);
    bool onTimer();
    void onBroadcast(std::string_view event, const Value& param);
    void onEnterCity();
    // `params` is {omb_list, total_real}.
    void onEnterCityAfterBoGames(const Value& params);
    void showIntroArrow(const Ref<UISprite>& target, int mode);

    // A null `user` is the current player.
    void openStation(TUser* user = nullptr);
    void showZModule();

    // ---- The map

    void openMap(bool manually);
    // -1 is the current location.
    void updateViewSector(int forloc = -1);
    // A negative index stands for all.
    void updateViewSectorIcons(int forloc);
    void updateViewSectorCorpScore(int forloc, bool isclosed = false);
    void updateLocationCorpControl(bool reset);

    // ---- Battles

    // Whether a lookup is open afterwards. A `preliminary` call pays a clan location's entry first.
    bool startBattleInSector(int location, bool preliminary);
    // By default the pending battle.
    void startAutbattle(const std::optional<PendingBattle>& btlinfo = {});

    // ---- The panels

    // Without an item, keeps the selection or finds it again.
    void selectCapsuleType(bool manual_change, std::optional<ItemSlot> item = {});
    void updateTimedEffects();
    // `data` is a presence change: {id, info, state_inboy}.
    void animateRtUsers(const Value& data);
    void animateBgShips();
    // -1 is the stored corporation.
    void selectCorporation(int corp_id = kNoCorporation, bool resetLadders = false);

    TUser* const currentUser;
    const bool isUserHome;
    Ref<UFriends> uiFriends;
    Ref<UInfo> uiUserInfo;
    std::optional<ItemSlot> selectedCapsule;
    int current_location = 0;
    std::optional<LocationWin> last_win_loc;
    int onCloseHintsDone = 0;

private:
    void addButtons();
    void addSiteButtons();
    void addShopButtons();
    void addStationButton();
    void addPlayButton();
    void slideButtonsIn();
    void enterHome(const TransitionParams& params);
    void enrolInCorporation();
    void showNoCapsules();
    void flickerOnBeat();
    void raiseLocationControl();

    Ref<UIButton> play_button_;
    Ref<UIButton> inventory_button_;
    Ref<UIButton> shop_button_;
    Ref<UIButton> building_button_;
    Ref<UIButton> sale_button_;     // A player who has only just begun has none.
    Ref<UISprite> selectdcapsula_;  // The capsule panel, or the notice that there is no capsule.
    Ref<UISprite> week_rating_;
    Ref<TimedEffectsPanel> infopanelTE_;
    Ref<OnlinePlayers> online_players_;
    Ref<IdleSuggestion> idle_suggestion_;
    Value bg_station_ships_artk_;
};

}  // namespace apsis
