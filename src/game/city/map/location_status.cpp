// The city's side of the map: when it may open, and what each location on it says.
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/city/main_city.h"
#include "game/city/map/holding_clan.h"
#include "game/city/map/location_spot.h"
#include "game/city/map/sector_map.h"
#include "game/city/screen/support.h"
#include "game/quests/game_totz.h"
#include "game/shop/magaz.h"
#include "game/social/game_ratings.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// Ten minutes. Once this span has passed, updateLocationCorpControl drops the cached ladder before
// asking for it again.
constexpr double kControlLifetimeSec = 600;

struct Status {
    std::optional<std::string> text;  // Without one the label stays as it is.
    // Closed unless a result says otherwise: of the returns in statusOf only the last one passes
    // false.
    bool closed = true;
};

// The order of the checks matters. A location with clan_top_owner returns before the last line, so
// it counts as closed even while a clan holds it, and updateViewSectorCorpScore then shows no
// leader for it. A location with tbd 3 is closed too, with the 3 in its text.
Status statusOf(const std::optional<Location>& location) {
    if (!location) return {_l("LABEL.STARTBOJ_BT_CLOSED")};
    if (location->clan_top_owner) {
        // Until the clan tops have loaded, a missing holder can't be told from one that is not
        // known yet.
        if (GameRatings::tops_clans.isNil()) return {_l("LABEL.SECTOR_LOADING")};
        if (holdingClan(*location).isNil()) return {_l("LABEL.STARTBOJ_BT_CLOSED")};
        return {_l("LABEL.STARTBOJ_ARTEL_INFO", holdingClanCard(*location))};
    }
    if (location->tbd > 0) return {_l("LABEL.STARTBOJ_BT_TBD", {{"tbd", location->tbd}})};
    return {zunI18nMan::_l(fmt::format("LABEL.STARTBOJ_BT_OPENED:{}", location->index)), false};
}

// Corporations count from 0 in the code but from 1 in the text. Leader 1 with values 40 and 60
// gives corp_id 2, corp_1_val 40 and corp_2_val 60.
std::string controlText(const LocationControl& control) {
    const Value params = Value::record({{"corp_id", control.leader + 1}});
    for (std::size_t index = 0; index < control.values.size(); ++index)
        params.set(fmt::format("corp_{}_val", index + 1), control.values[index]);
    return _l("LABEL.SECTOR_CONTROL", params);
}

void showWin(const LocationSpot& spot, const MainCity::LocationWin& win) {
    UIHinting::addSpriteFlyoff(MainCity::smallCorporationLogo(win.corp),
                               _l("LABEL.SECTOR_CONTROL.FLYOFF", {{"sec_control", win.control}}),
                               spot.control_p, 1, 0.5,
                               {.absfly_pos = std::array<double, 4>{0, -10, 0, -10},
                                .add_dim = true,
                                .color = "def",
                                .delay = 2,
                                .stg = SectorMap::current(),
                                .time_visible = 15,
                                .xoff = -60,
                                .yoff = -45});
}

}  // namespace

// Does nothing if the map is already open. Without a selected capsule the player lands in the shop
// instead. While BATTLE2AUTOSTART is set the map stays shut, and only a call with `manually`
// starts that battle.
void MainCity::openMap(bool manually) {
    if (SectorMap::current()) return;
    if (!selectedCapsule) return Magaz::openMagazPre();
    if (!BATTLE2AUTOSTART) return SectorMap::open(*this, manually);
    if (manually) startAutbattle(BATTLE2AUTOSTART);
}

void MainCity::closeMap(bool animated) {
    const Ref<SectorMap> map = SectorMap::current();
    if (!map) return;
    // Must be set before the dialog closes, because SectorMap::onClosed reads it to decide whether
    // the city is moved back.
    map->skip_mapclose_animation = !animated;
    UIDialog::closeDialog(map);
}

// A negative `forloc` stands for the current location. The status is worked out first because the
// corporation score depends on whether the location is closed.
void MainCity::updateViewSector(int forloc) {
    const int index = forloc < 0 ? current_location : forloc;
    const std::optional<Location> location = Location::at(index);
    const Status status = statusOf(location);
    updateViewSectorIcons(index);
    updateViewSectorCorpScore(index, status.closed);

    // The two calls above cope with a closed map themselves; what follows needs the spot.
    const Ref<LocationSpot> spot = SectorMap::spotOf(index);
    if (!spot) return;
    // The exchange empties last_win_loc, so a win is shown once and not at each refresh.
    if (last_win_loc && last_win_loc->sectr == forloc)
        showWin(*spot, *std::exchange(last_win_loc, std::nullopt));
    if (status.text) spot->showStatus(*status.text, status.closed);
}

// A negative `forloc` goes through every spot on the map. A spot is locked when the user's level
// is below lvlmin, no capsule is selected, or the capsule lacks the location's capcla flag. Level
// 5 is enough for an lvlmin of 5.
void MainCity::updateViewSectorIcons(int forloc) {
    const Ref<SectorMap> map = SectorMap::current();
    if (!map) return;
    for (const auto& [index, spot] : map->bt_starts_uis) {
        if (forloc >= 0 && index != forloc) continue;
        const Location& location = spot->zarvo_locs;
        spot->setLocked(Core::getCurrentUser()->level < location.lvlmin || !selectedCapsule ||
                        !selectedCapsule->artk->hasFlag(location.capcla));
    }
}

void MainCity::updateViewSectorCorpScore(int forloc, bool isclosed) {
    const std::optional<Location> location = Location::at(forloc);
    const Ref<LocationSpot> spot = SectorMap::spotOf(forloc);
    if (!location) return;
    if (last_corpcontrol_data.isNil()) {
        if (spot) spot->showControlText(_l("LABEL.SECTOR_LOADING"));
        return;
    }

    const LocationControl control = LocationControl::of(*location, last_corpcontrol_data);
    const bool is_led = control.leader != kNoCorporation;
    const bool shows_leader = is_led && !isclosed;
    // Recorded before the check for a spot, so the leader is remembered even while the map is
    // closed.
    if (shows_leader) last_corpcontrol_perloc[forloc] = control.leader;
    if (!spot) return;

    spot->showControlText(shows_leader ? controlText(control) : "");
    spot->showController(shows_leader ? control.leader : kNoCorporation);
    if (control.leader == homeCorporation()) {
        spot->setAttention(false);
    } else if (is_led) {
        spot->setAttention(true);
    }
}

// Asks for the control ladder and redraws the current location when it answers. A negative home
// corporation means that the city is not ready, and no request goes out.
void MainCity::updateLocationCorpControl(bool reset) {
    if (homeCorporation() < 0) return zunMixins::WARN("updateLocationCorpControl: skipped, not ready");
    GameRatings::getTopClans();
    // Clearing the cache first keeps getLadder from answering with the old data. With `reset` the
    // timer is not consulted at all.
    if (reset || zunTimeUtil::spanCheckElapsedSec("corploc", kControlLifetimeSec))
        Core::cacheLadder(kControlLadder, nullptr);

    const auto refresh = whileAlive(this, [](MainCity& city) { city.updateViewSector(); });
    Core::getLadder(kControlLadder, [refresh](const Value& answer) {
        // The data is stored even if the city has gone by then; only the redraw depends on it. An
        // answer without data2 becomes an empty record, which is not nil, so the loading text
        // gives way.
        last_corpcontrol_data = answer["data2"].valueOr(Value::record());
        refresh();
    });
}

// Returns 0 for an unknown location or one without a period, -1 while the period is blocked, and
// otherwise the difference to the next start.
int MainCity::startBattleGetTurnirTime(int buria_loc) {
    const std::optional<Location> location = Location::at(buria_loc);
    if (!location || location->tsperiod_sec.isNil()) return 0;
    const auto window = GameTotz::getPeriodicSt_NextTs(location->tsperiod_sec);
    return window.period_blocked > 0 ? -1 : window.diff_to_next_ts;
}

}  // namespace apsis
