/*
 * Builds the sector map over the city and takes it down again. Opening puts the map on the city's
 * layer, adds the side buttons to the city itself, has the city make room, and then schedules one
 * delayed call per location that creates its button and fills in its state. The rest of the code
 * finds the open map by its container tag, through SectorMap::current and spotOf, so there is no
 * separate pointer to keep in step. Leaving the stage triggers onClosed, which removes the side
 * buttons and, unless told to skip it, moves the city back and may queue a tutorial tip.
 */
#include "game/city/map/sector_map.h"

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "core/i18n.h"
#include "core/number_util.h"
#include "data/game_db.h"
#include "game/city/main_city.h"
#include "game/city/map/location_spot.h"
#include "game/city/screen/support.h"
#include "game/quests/game_quests.h"
#include "game/quests/game_totz.h"
#include "game/rooms/buildst_room.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/button.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

constexpr Point kSize = {750, 380};
constexpr double kMoveSec = 0.3;
constexpr double kFirstLocationMs = 210;
constexpr double kLocationStepMs = 200;
constexpr int kLocationJitterMs = 100;
constexpr double kButtonStep = 56;
constexpr double kIconWidth = 25;

Ref<UIButton> createSideButton(const std::string& text, std::string_view style, ClickAction action) {
    return UIButton::create(text, style, {.label_xoff = kIconWidth, .onOk = std::move(action)});
}

// The label of the next tournament is read when the button is made, so a later change shows up at
// the next opening of the map.
Ref<UIButton> createTournamentButton() {
    std::string text = _l("LABEL.BOYBP");
    if (!GameTotz::totz_next_lbl.empty()) text += " (" + GameTotz::totz_next_lbl + ")";
    return createSideButton(text, "defbt_arena", &MainCity::openBoyBP);
}

Ref<UIButton> createClanButton() {
    TUser* user = Core::getCurrentUser();
    const Ref<UIButton> button =
        createSideButton(_l("LABEL.ARTEL_BT"), "defbt_artel", [user] { BuildstRoom::openArtel(user, true); });
    UIDialogUtil::tagContainer(button, MainCity::kClanButtonTag);
    // A role of 0 or less means no clan, and the button then carries no mark. An admin gets a
    // different mark from other members.
    if (const int role = GameDBv3::getUserIsInClan(user); role > 0) {
        const char* mark = role == GameServer::CLAN_ROLE_ADMIN ? "friend_clan2" : "friend_clan1";
        button->addInfomark(UISprite::wrapAround(mark), {1, 0.5, 8, 0, 0, 0.5});
    }
    return button;
}

// Stacks the buttons in list order from station_close_pos, at offsets 0, 56, 112 and 168. They
// become children of the city, not of the map, so the map has to keep the returned list and remove
// them itself.
std::vector<Ref<UISprite>> addSideButtons(MainCity& city, bool animated) {
    const Ref<UIButton> back =
        UIButton::create(_l("LABEL.RETURN_HOME"), "def", {.onOk = [] { MainCity::closeMap(true); }});
    const Ref<UIButton> quests =
        createSideButton(_l("LABEL.QUESTS"), "defbt_quests", [] { GameQuests::ShowQuests(false); });
    UIDialogUtil::tagContainer(quests, MainCity::kQuestsButtonTag);

    const std::vector<Ref<UISprite>> buttons = {back, createTournamentButton(), quests, createClanButton()};
    double y = 0;
    for (const Ref<UISprite>& button : buttons) {
        city.addChildAlignedA(button, uiLayout().station_close_pos, 0, y);
        y += kButtonStep;
    }
    if (animated) BasicAnims::showByAlpha(back, 0.4, {.delay = 0.06});
    return buttons;
}

void queueTip(MainCity& city, int battles_fought) {
    // The lower bound is included and the upper one is not. A debug build ignores the range but
    // still respects the counter below.
    const bool is_learning =
        battles_fought >= Constants::FEAT_CMB_QUESTS && battles_fought < Constants::FEAT_CMB_HELPLAST;
    if (city.onCloseHintsDone > 0 || !(is_learning || zunConfigs::IS_DEBUG)) return;
    // Counted before the call is queued, so closing the map again in the meantime can't queue a
    // second tip.
    ++city.onCloseHintsDone;
    zunLaterEvent::queueCall([](zunLaterEvent&) {
        return MainCity::showCityTutor(
            {"TUTORIAL.STEPSA_3", "TUTORIAL.STEPSA_4", "TUTORIAL.STEPSA_5", "TUTORIAL.STEPSA_6"});
    });
}

}  // namespace

void SectorMap::open(MainCity& city, bool manually) {
    const Ref<SectorMap> map = make<SectorMap>(city);
    city.bg_map_stops->addChildAligned(map);
    map->side_buttons_ = addSideButtons(city, map->is_animated_);
    GameQuests::UpdateQQInfo(city.currentUser);
    if (manually) GameTutorial::showTutorById("TUTORIAL.MAINMAP");

    // Only a map that the player opened on full graphics moves in. Otherwise the duration is 0 and
    // the city is arranged at once.
    const bool is_moving = map->is_animated_ && manually;
    city.arrangeForMap(true, is_moving ? kMoveSec : 0);
    if (is_moving) BasicAnims::showByAlpha(map, kMoveSec, {.alpha_from = 0.6});
    map->addLocations(manually);
}

Ref<SectorMap> SectorMap::current() {
    return UIDialogUtil::getContainer(MainCity::MAPSPRITE_TAG).as<SectorMap>();
}

// Buttons appear one by one after opening, so callers have to expect null even while the map is
// open.
Ref<LocationSpot> SectorMap::spotOf(int location) {
    const Ref<SectorMap> map = current();
    if (!map) return nullptr;
    const auto found = map->bt_starts_uis.find(location);
    return found == map->bt_starts_uis.end() ? nullptr : found->second;
}

// The graphics setting and the number of battles are fixed here for the life of the map. The tip
// at closing therefore goes by the count at opening.
SectorMap::SectorMap(MainCity& city)
    : city_(&city),
      is_animated_(hasFullGraphics()),
      battles_fought_(GameDBv3::getUserSrvPropI(city.currentUser, "battles")) {
    freezeDimensions(kSize.x, kSize.y);
    UIDialogUtil::tagContainer(this, MainCity::MAPSPRITE_TAG);
    addOnRemovedFromStage(Action<UISprite&>(whileAlive(this, &SectorMap::onClosed)));
}

// Defined here because the header only forward declares LocationSpot, while destroying the map
// releases its references to the spots.
SectorMap::~SectorMap() = default;

// Spreads the creation of the buttons over time. On the first manual opening in a process the
// buttons follow one another: location 2 comes after 210 + 200 * 2 = 610 ms. Later each one waits
// 210 ms plus a random part of up to 100 ms. Without animation the delay is 0.
void SectorMap::addLocations(bool manually) {
    for (int index = 0; index < MainCity::CONST_MAX_LOCATIONS; ++index) {
        const bool flies_in =
            is_animated_ && manually && firstTimeInProcess(fmt::format("lociniani{}", index));
        double delay_ms = 0;
        if (is_animated_) {
            delay_ms = kFirstLocationMs + (flies_in ? kLocationStepMs * index
                                                    : zunNumberUtil::randomInteger(0, kLocationJitterMs));
        }
        const auto build = [index, flies_in](SectorMap& map) { map.initLocation(index, flies_in); };
        zunFunctor::delayCall(delay_ms, whileAlive(this, build));
    }
}

void SectorMap::initLocation(int new_location, bool animated) {
    const Ref<MainCity> city = city_.lock();
    if (!city) return;
    // A location without a record still gets a button if the layout has a place for it, and
    // statusOf then shows it as closed.
    const Location location = Location::at(new_location).value_or(Location{.index = new_location});
    const std::optional<Point> position = uiLayout().locas_ltpos.at(new_location);

    // A repeated call for the same location refreshes its state but adds no second button.
    if (position && !bt_starts_uis.contains(new_location)) {
        const auto enter = [new_location](MainCity& alive) { alive.startBattleInSector(new_location, true); };
        const Ref<LocationSpot> spot = make<LocationSpot>(location, whileAlive(city, enter));
        spot->setPosition(*position);
        // Neighbours overlap, and must do so alike in whatever order they are built.
        const auto entry = bt_starts_uis.emplace(new_location, spot).first;
        // The child index is the rank in the sorted map. If 0 and 2 are there when 1 arrives, 1 is
        // inserted at index 1 and 2 moves up.
        addChildAt(spot, static_cast<int>(std::distance(bt_starts_uis.begin(), entry)));
        // Not the button's own index: an arrow that names the current location finds the first button.
        UIDialogUtil::tagContainer(spot->button_p, fmt::format("start_btl_{}", city->current_location));
        if (is_animated_) spot->fadeLabelsIn(animated);
    }
    if (location.totalizator && GameTotz::totz_data.isNil()) GameTotz::totalizatorReadData({}, false);
    // Runs after the spot is in bt_starts_uis, since the update looks it up there.
    city->updateViewSector(new_location);

    const Ref<LocationSpot> spot = spotOf(new_location);
    if (spot && new_location == city->current_location) spot->markAsCurrent();
}

void SectorMap::onClosed() {
    // The exchange leaves the member empty, so another call would find no buttons to remove. This
    // comes before the early return because the buttons have to go in either case.
    for (const Ref<UISprite>& button : std::exchange(side_buttons_, {}))
        BasicAnims::unchildByAlpha(button, 0.1);
    const Ref<MainCity> city = city_.lock();
    // With the skip flag the city keeps its map arrangement, and no tip is queued.
    if (!city || skip_mapclose_animation) return;
    city->arrangeForMap(false, is_animated_ ? kMoveSec : 0);
    queueTip(*city, battles_fought_);
}

}  // namespace apsis
