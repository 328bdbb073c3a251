/*
 * Builds the city screen, fills it with panels and keeps it current. The constructor lays the
 * layers, adds the panels, then connects the broadcasts and a 100 ms timer; only the player's own
 * city goes on to enterHome, which restores the stored location and corporation. From then on the
 * timer refreshes the view once a second through updateView, and other changes arrive through
 * onBroadcast. The chosen location lives both in the screen and in the host's persistent store,
 * and the two are written together.
 */
#include "game/city/main_city.h"

#include "assets/layout.h"
#include "core/i18n.h"
#include "core/interfaces.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "game/city/locations.h"
#include "game/city/panels/idle_suggestion.h"
#include "game/city/panels/online_players.h"
#include "game/city/panels/ships.h"
#include "game/city/panels/timed_effects_panel.h"
#include "game/city/panels/week_rating.h"
#include "game/city/room.h"
#include "game/city/screen/support.h"
#include "game/quests/game_totz.h"
#include "game/rooms/buildst_room.h"
#include "game/social/menu_chat.h"
#include "game/social/u_friends.h"
#include "game/social/u_info.h"
#include "session/core.h"
#include "ui/button.h"

namespace apsis {
namespace {

constexpr double kTickMs = 100;
constexpr double kShipGapSec = 4;
constexpr int kShipOdds = 60;  // A ship starts when a draw from 0 to 100 is above this.
constexpr double kTournamentReadDelayMs = 1000;
constexpr char kLocationDomain[] = "locs";
constexpr char kLocationKey[] = "orbloc";

constexpr const char* kHeardEvents[] = {
    Constants::EVENTID_RT_GAMESPYED,   Constants::EVENTID_RT_GAMEEND,   Constants::EVENTID_RT_BATTLDUELR,
    IConstants::EVNT_USER_ARTFCHANGED, Constants::EVENTID_RT_GAMELOCCO, Constants::EVENTID_RT_GAMELSTA,
    Constants::EVENTID_UCORPCHANGE,    Constants::EVENTID_RTU_CHANGE,   Constants::EVENTID_RT_CITYAFTERBOY,
    IConstants::EVNT_MUSIC_BEAT,       Constants::EVENTID_ARTKBUY,
};

// A missing value, or one outside 0 to 6, gives location 0: a stored 7 reads as 0.
int storedLocation() {
    const int stored = zunMixins::HOST->hostGetPersistentValue(kLocationDomain, kLocationKey, 0).intOr(0);
    return stored >= 0 && stored < MainCity::CONST_MAX_LOCATIONS ? stored : 0;
}

void storeLocation(int location) {
    zunMixins::HOST->hostSetPersistentValue(kLocationDomain, kLocationKey, location);
}

}  // namespace

const Value MainCity::magazDsq_maini =
    Value::record({{"type.anyof", Value::list({Constants::ARTKTYPE_CAPKAM, Constants::ARTKTYPE_CAPSL,
                                               Constants::ARTKTYPE_OMBELEMS, 4, 7})}});
const Value MainCity::magazDsq_tab1 = Value::record({{"flags.contain", "cl_allper2"}});
const Value MainCity::magazDsq_specials = Value::record({{"flags.contain", "cl_specials"}});

bool MainCity::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    return controlRoom<MainCity>(phase, state, params,
                                 {.assets = &stateAssetsList,
                                  .atlases = mainui_atlass_map(),
                                  .forced_preload = true,
                                  .gradient = true,
                                  .indicator = "maincity"});
}

Ref<MainCity> MainCity::onStage() {
    return roomOnStage<MainCity>(Constants::UISTATE_MAINCITY);
}

// Does nothing unless the city is on stage. Writing the store as well makes the next entry start
// at the same location.
void MainCity::selectLocation(int new_location) {
    const Ref<MainCity> city = onStage();
    if (!city || new_location < 0) return;
    city->current_location = new_location;
    storeLocation(new_location);
}

// isUserHome is computed from currentUser, so currentUser must stay declared before it.
MainCity::MainCity(const TransitionParams& params)
    : currentUser(GameDBv3::userOrCurrent(params.user)),
      isUserHome(Core::isCurrentUser(currentUser)),
      idle_suggestion_(make<IdleSuggestion>()),
      bg_station_ships_artk_(GameDBv3::getUserGameParamA(nullptr, "city_anim_ships")) {
    Core::taps_inhandling = 0;
    UFriends::activePageShowWikiHelp.clear();

    // The layers come first, since the panels below are placed in them.
    buildLayers(*this);
    online_players_ = make<OnlinePlayers>(bg_anima_users, bg_users_effs);
    uiFriends = make<UFriends>(this, params);
    uiUserInfo = make<UInfo>(this, params);
    addButtons();
    UFriends::createUpperPanel(this, _l("TITLE.UPPERP.MAINCITY"));
    updateView();
    BuildstRoom::toggleMusic(BuildstRoom::kLobbyMusic);
    // The buttons slide in only for the first city built in a process; later visits find them in
    // place.
    if (firstTimeInProcess("__qbt_anim")) slideButtonsIn();

    listenForBattles(*this);
    // Every event goes to the one handler, and the guard drops those that come after the screen is
    // gone.
    for (const char* event : kHeardEvents)
        startLocalListener(event, GlobalListener(whileAlive(this, &MainCity::onBroadcast)));
    startLocalTimer_tf(kTickMs, whileAlive(this, &MainCity::onTimer), "MainCity_onTimer");

    // In another player's city nothing is enrolled or stored, and current_location stays 0.
    if (isUserHome) enterHome(params);
}

MainCity::~MainCity() = default;

void MainCity::enterHome(const TransitionParams& params) {
    enrolInCorporation();
    current_location = storedLocation();
    // Written back at once, so that an out-of-range value is replaced in the store too.
    storeLocation(current_location);
    updateLocationCorpControl(false);
    if (!currentUser->stat_clan.empty() && firstTimeInProcess("__cu_clan_loaded"))
        Core::clanLoad(currentUser->stat_clan);

    zunStateMan::execOnStateSwitch(Constants::UISTATE_MAINCITY, this);
    // The caller's follow-up takes the place of onEnterCity; the two never both run from here.
    if (params.after_transition) {
        params.after_transition();
    } else {
        onEnterCity();
    }

    // A negative value in either flag triggers the read. The delayed call captures nothing, so it
    // does not depend on this screen still being there.
    if (GameTotz::totz_isPlayer < 0 || GameTotz::totz_isViewer < 0)
        zunFunctor::delayCall(kTournamentReadDelayMs, [] { GameTotz::totalizatorReadData({}, true); });
    MenuChat::onPing(true);
}

// A player who has no corporation, or no nick in it, is given one of them at random.
void MainCity::enrolInCorporation() {
    const int corporation = homeCorporation();
    // Both parts are needed: a valid corporation with an empty nick still leads to a new draw,
    // which may change the corporation.
    const bool is_enrolled = corporation >= 0 && corporation < kCorporationCount &&
                             !GameDBv3::getUserSrvPropS(currentUser, "war_nick").empty();
    if (is_enrolled) return selectCorporation(corporation);
    const int drawn = zunNumberUtil::randomInteger(0, kCorporationCount - 1);
    selectCorporationT(currentUser, Value::record({{"silent", true}, {"corp_id", drawn}}),
                       UFriends::getUserWarNick(currentUser));
}

void MainCity::updateView(bool hard_reset) {
    // Dropped before the panel is rebuilt, so that selectCapsuleType cannot keep a capsule the
    // player no longer has.
    if (selectedCapsule && !Core::getCurrentUser()->getArtf(selectedCapsule->artf->artifact_id))
        selectedCapsule.reset();
    // The panel is built once and then left alone by the refresh each second, unless a hard reset
    // asks for it.
    if (!selectdcapsula_ || hard_reset) selectCapsuleType(false);
    updateTimedEffects();

    // Only locations with a period are refreshed here, and an index may have no location at all.
    for (int index = 0; index < CONST_MAX_LOCATIONS; ++index) {
        const std::optional<Location> location = Location::at(index);
        if (location && !location->tsperiod_sec.isNil()) updateViewSector(index);
    }
    // If addTo gives null, the next refresh tries again.
    if (!week_rating_) week_rating_ = WeekRating::addTo(*bg_anima_rtbuttons);
}

// Giving false keeps the timer running. The pings and the idle suggestion are looked at on each
// tick, the view only once a second.
bool MainCity::onTimer() {
    if (zunTimeUtil::spanCheckElapsedSec("onesec_mainc", 1)) updateView(false);
    // The order of the tests matters: the draw comes after the throttle, so there is one draw in
    // four seconds. About 40 draws in 100 pass, which makes roughly one ship every ten seconds.
    // Drawing first would repeat the draw on each 100 ms tick and let nearly every gap end in a
    // ship.
    if (!zunConfigs::IS_MOBILE && !bg_station_ships_artk_.empty() &&
        zunTimeUtil::spanCheckElapsedSec("citybgan", kShipGapSec) &&
        zunNumberUtil::randomInteger() > kShipOdds)
        animateBgShips();
    Core::checkUserPings();
    idle_suggestion_->update(*this);
    return false;
}

// The panel is made at the first refresh and reused afterwards.
void MainCity::updateTimedEffects() {
    if (!infopanelTE_) {
        infopanelTE_ = make<TimedEffectsPanel>();
        addChildAlignedA(infopanelTE_, uiLayout().timeeffs_pos);
    }
    infopanelTE_->refresh(*currentUser);
}

void MainCity::animateRtUsers(const Value& data) {
    online_players_->apply(data);
}

void MainCity::animateBgShips() {
    launchShip(bg_city_fg, bg_station_ships_artk_);
}

// A negative id leaves the stored corporation as it is and only refreshes the view. A new one is
// stored first, so that the refresh already sees it.
void MainCity::selectCorporation(int corp_id, bool resetLadders) {
    zunMixins::LOG(fmt::format("selectCorporation {}", corp_id));
    if (corp_id >= 0) GameDBv3::setUserSrvPropI(nullptr, "home_corporation", corp_id);
    updateView();
    updateOmbCorpControl(resetLadders);
}

}  // namespace apsis
