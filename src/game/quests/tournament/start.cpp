// The last half hour before a tournament: the warnings, and the lookup that starts by itself.
#include "audio/sound_effect.h"
#include "base/text.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "display/container_tags.h"
#include "game/battle/shutters.h"
#include "game/city/main_city.h"
#include "game/quests/tournament/common.h"
#include "game/widgets/artk_icon.h"

namespace apsis {

using namespace tournament;

namespace {

struct WarningBand {
    const char* flag;
    int seconds;
};

constexpr WarningBand kBands[] = {{"warn30s", 30},
                                  {"warn5m", 5 * zunTimeUtil::kSecondsPerMinute},
                                  {"warn10m", 10 * zunTimeUtil::kSecondsPerMinute},
                                  {"warn30m", 30 * zunTimeUtil::kSecondsPerMinute}};
constexpr int kWarningGapSec = 120;
constexpr int kArrangeLeadSec = 5 * zunTimeUtil::kSecondsPerMinute;
constexpr int kLookupLeadSec = 10;

// The start for which the lookup has been opened. Every read of the pool replaces the warning task, so the
// task itself cannot remember this.
int lookup_started_for = 0;

// Marks every band that has begun, so that a task which starts late warns only once.
bool entersBand(const Value& flags, int remaining) {
    bool entered = false;
    for (const WarningBand& band : kBands) {
        if (remaining >= band.seconds || flags[band.flag].truthy()) continue;
        flags.set(band.flag, true);
        entered = true;
    }
    return entered;
}

bool mayWarn() {
    return !ContainerTags::getContainer(Shutters::STVORKIHI_TAG) &&
           zunTimeUtil::spanCheckElapsedSec("warnUserOnTiming", kWarningGapSec);
}

void arrange(MainCity& city, PendingBattle battle, bool and_start) {
    battle.options.wait_till_ts = GameTotz::totz_next_ts;
    MainCity::BATTLE2AUTOSTART = std::move(battle);
    if (!and_start) return;
    lookup_started_for = GameTotz::totz_next_ts;
    city.startAutbattle();
}

void arrangeForViewer(bool and_start) {
    const Ref<MainCity> city = MainCity::onStage();
    if (!city) return;
    zunSoundEffect::soundPlay("sfx_fanfare");
    zunMixins::ALERT(_("LABEL.MAIN_TOTALIZATORBOJ.VIEWER_BEREADY"));
    PendingBattle battle;
    battle.options.totz_view = true;
    arrange(*city, battle, and_start);
    if (and_start) zunMixins::STAT_HIT({.page = "stat/totz/cmb_viewer_start"});
}

// The real-time addresses of those who have staked on the player.
std::optional<std::string> ownViewers() {
    const Value stakes = stakesOn(GameDBv3::getCurrentUser()->ref_nick);
    if (stakes.empty()) return std::nullopt;
    std::vector<std::string> addresses;
    for (const Value& stake : stakes.items()) {
        if (stake["mot"].truthy()) addresses.push_back(stake["mot"].toText());
    }
    return join(addresses, ",");
}

void arrangeForEntrant(bool and_start) {
    if (GameTotz::totz_isPlayer != 1) return;
    zunSoundEffect::soundPlay("sfx_fanfare");
    const Ref<MainCity> city = MainCity::onStage();
    if (!city) return;

    const Value location = Location::records()[GameTotz::totz_location];
    PendingBattle battle = {.queue = location["queue"].textOr()};
    battle.options.totz_slot = location["totalizator"];
    battle.options.viewers = ownViewers();
    arrange(*city, battle, and_start);
    zunMixins::STAT_HIT({.page = "stat/totz/cmb_player_start"});
}

}  // namespace

zunLaterEvent::State GameTotz::totalizatorWarnOnTiming(const std::string& text_id, int target_ts,
                                                       zunLaterEvent& task) {
    const int remaining = target_ts - GameDBv3::getUserServerTs();
    // The entrant's lookup reads the pool, and that read queues a new task for the same start.
    if (remaining < 0 || lookup_started_for == target_ts) return zunLaterEvent::STATE_FINISHED;

    if (entersBand(task.anydata, remaining) && mayWarn())
        zunMixins::ALERT(_l(text_id, {{"turnir_time", ArtkIcon::getRashodnikSpanHint(remaining)}}));

    if (remaining < kArrangeLeadSec && !MainCity::BATTLE2AUTOSTART) setupTotzAutobattle(false);
    if (remaining >= kLookupLeadSec) return zunLaterEvent::STATE_NOTSTARTED;
    setupTotzAutobattle(true);
    return zunLaterEvent::STATE_FINISHED;
}

void GameTotz::setupTotzAutobattle(bool andStartImmediatly) {
    totz_location = totalizatorLocation();
    if (totz_location < 0) return;
    if (totz_isViewer == 1) return arrangeForViewer(andStartImmediatly);
    // The stakes on the player may have changed since the last read.
    totalizatorReadData([andStartImmediatly] { arrangeForEntrant(andStartImmediatly); }, true);
}

}  // namespace apsis
