/*
 * Checks how a repeating time window is worked out from a JSON definition and a moment in seconds.
 * A period and an offset place the ticks, while buff_ok and buff_post set how long after a tick
 * the window stays open and when a block ends. The tests walk across one tick, then try odd
 * offsets, and finally definitions without a usable period.
 */
#include "game/quests/periodic_window.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "support/core_environment.h"

namespace apsis {
namespace {

constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;

TEST(PeriodicWindow, GraceAndBlockFollowEachTick) {
    const Value daily = parseJson(R"({"periods_h": 24, "offset_h": 20, "buff_ok": 600, "buff_post": 3600})");
    // With an offset of 20 hours a daily tick falls at 20:00, here on day 100.
    constexpr int kTick = 100 * kDay + 20 * kHour;
    struct Case {
        int since_tick, blocked, next_tick, to_go;
    };
    // Both limits belong to the state that follows: 599 s after the tick is still grace, 600 is
    // blocked and 3600 is free again. During grace the time to go is 0; at 600 it is 86400 - 600 =
    // 85800. On the tick itself next_ts is still that tick.
    const Case cases[] = {
        {-1000, 0, kTick, 1000},
        {0, 0, kTick, 0},
        {1, 0, kTick + kDay, 0},
        {599, 0, kTick + kDay, 0},
        {600, PeriodicState::kBlocked, kTick + kDay, kDay - 600},
        {3599, PeriodicState::kBlocked, kTick + kDay, kDay - 3599},
        {3600, 0, kTick + kDay, kDay - 3600},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.since_tick);
        const PeriodicState state = PeriodicWindow::periodicStateAt(daily, kTick + expected.since_tick);
        EXPECT_EQ(state.period_blocked, expected.blocked);
        EXPECT_EQ(state.next_ts, expected.next_tick);
        EXPECT_EQ(state.actual_period_id, expected.next_tick - kDay);
        EXPECT_EQ(state.diff_to_next_ts, expected.to_go);
    }
    // The call writes the period in seconds back into the definition it was given, so the caller's
    // value changes.
    EXPECT_EQ(daily["periods"], Value(kDay));
}

TEST(PeriodicWindow, AnOffsetIsNotReduced) {
    const auto nextTick = [](std::string_view definition) {
        return PeriodicWindow::periodicStateAt(parseJson(definition), 100).next_ts;
    };
    // 1.5 hours is 5400 s. Reduced by the period of 3600 it would give an earlier tick at 1800,
    // which must not happen.
    EXPECT_EQ(nextTick(R"({"periods": 3600, "offset_h": 1.5})"), 5400);
    // From -4000 in steps of 1800 the ticks are -2200, -400 and 1400, the first one after 100.
    EXPECT_EQ(nextTick(R"({"periods_h": 0.5, "offset": -4000})"), 1400);
    EXPECT_EQ(nextTick("{}"), kDay);
}

TEST(PeriodicWindow, APeriodOfNothingIsNoDefinition) {
    CoreEnvironment core;
    for (const Value& definition :
         {Value(), parseJson(R"({"periods": 0})"), parseJson(R"({"periods_h": -1})")})
        EXPECT_EQ(PeriodicWindow::periodicStateAt(definition, 100).period_blocked, PeriodicState::kUndefined);
    // Three definitions are undefined but two warnings come, so one of them is accepted without a
    // word.
    EXPECT_EQ(core.warnings.size(), 2u);
}

}  // namespace
}  // namespace apsis
