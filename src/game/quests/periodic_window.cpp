/*
 * Works out where a moment lies between two ticks of a repeating schedule. The ticks are found by
 * integer arithmetic on server seconds, and the time since the previous one then decides between
 * grace, blocked and ordinary time.
 */
#include "game/quests/periodic_window.h"

#include "core/mixins.h"
#include "data/game_db.h"

namespace apsis {
namespace {

// A value in seconds wins over one in hours. The converted value is written into the definition,
// so the next call finds seconds.
int secondsOf(const Value& definition, const std::string& key, int def) {
    const Value hours = definition[key + "_h"];
    if (definition[key].isNil() && !hours.isNil())
        definition.set(key, hours.toNumber() * GameDBv3::TIMEOUT_HR2SEC);
    return definition[key].intOr(def);
}

}  // namespace

PeriodicState PeriodicWindow::getPeriodicSt_NextTs(const Value& periodic_defn) {
    return periodicStateAt(periodic_defn, GameDBv3::getUserServerTs());
}

PeriodicState PeriodicWindow::periodicStateAt(const Value& periodic_defn, int now) {
    if (periodic_defn.isNil()) return {.period_blocked = PeriodicState::kUndefined};
    const int period = secondsOf(periodic_defn, "periods", GameDBv3::kSecondsPerDay);
    if (period <= 0) {
        zunMixins::WARN("getPeriodicSt_NextTs: the period is not positive", periodic_defn);
        return {.period_blocked = PeriodicState::kUndefined};
    }

    // An offset beyond the period is not reduced: it puts the tick more than a period ahead.
    int tick = now / period * period + secondsOf(periodic_defn, "offset", 0);
    // Rounds up to the first tick not before now. With period 100, offset 30 and now 250, the tick
    // 230 becomes 330, with 80 seconds to go.
    if (tick < now) tick += (now - tick + period - 1) / period * period;

    PeriodicState state = {.actual_period_id = tick - period,
                           .period_sec = period,
                           .next_ts = tick,
                           .diff_to_next_ts = tick - now};
    // Both spans count from the previous tick, so `buff_post` includes the grace time. At 20
    // seconds past it, a `buff_ok` of 15 is over and a `buff_post` of 40 still blocks.
    const auto is_within = [&](std::string_view key) {
        const int span = periodic_defn[key].intOr(0);
        return span > 0 && now - state.actual_period_id < span;
    };
    if (is_within("buff_ok")) {
        state.diff_to_next_ts = 0;
    } else if (is_within("buff_post")) {
        state.period_blocked = PeriodicState::kBlocked;
    }
    return state;
}

}  // namespace apsis
