// A fresh framework core on virtual time, for tests of anything built on it.
//
//     CoreEnvironment core;
//     zunFunctor::delayCall(100, ...);
//     core.advance(100);
//     EXPECT_THAT(core.warnings, IsEmpty());
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "core/configs.h"
#include "core/functor.h"
#include "core/global_events.h"
#include "core/i18n.h"
#include "core/later_event.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/time_util.h"

namespace apsis {

// While it lives, timers and global events work, chance is seeded, and what goes to the hooks is kept here.
// Declare it after the platform and the scene, so that pending timers are dropped while those still exist.
class CoreEnvironment {
public:
    explicit CoreEnvironment(std::int64_t wall_ms = ManualClock::kDefaultStart, int zone_offset_minutes = 0)
        : clock(wall_ms, zone_offset_minutes) {
        reset();
        sharedRandom() = Random(1);
        zunNumberUtil::mathInit();
        installGlobalEvents();
        zunMixins::LOG = [this](std::string_view line, const Value&) { logs.emplace_back(line); };
        zunMixins::WARN = [this](std::string_view line, const Value&) { warnings.emplace_back(line); };
        zunMixins::FATAL = [this](std::string_view message, FatalRecord record) {
            record.message = message;
            fatals.push_back(std::move(record));
        };
        zunMixins::ALERT = [this](std::string_view text) -> Node* {
            alerts.emplace_back(text);
            return nullptr;
        };
        zunMixins::STAT_HIT = [this](const StatHitRecord& hit) { stat_hits.push_back(hit); };
        zunFunctor::runFrame();
    }
    CoreEnvironment(const CoreEnvironment&) = delete;
    CoreEnvironment& operator=(const CoreEnvironment&) = delete;

    ~CoreEnvironment() {
        reset();
        zunMixins::HOST = nullptr;
        zunMixins::HOST_BRIDGE2JS = nullptr;
        zunMixins::HOST_SETUPS = {};
        zunConfigs::IS_STANDALONE = zunConfigs::IS_MOBILE = zunConfigs::IS_DEBUG = zunConfigs::IS_PAUSED = 0;
        zunConfigs::MODULES = {};
    }

    // One tick of the clock and its timers.
    void frame() {
        clock.advanceOneTick();
        zunFunctor::runFrame();
    }

    // Frames, until that much time has passed.
    void advance(double ms) {
        const double end = static_cast<double>(clock.tickMs()) + ms;
        while (static_cast<double>(clock.tickMs()) < end) frame();
    }

    ManualClock clock;
    std::vector<std::string> logs;
    std::vector<std::string> warnings;
    std::vector<std::string> alerts;
    std::vector<FatalRecord> fatals;
    std::vector<StatHitRecord> stat_hits;

private:
    static void reset() {
        zunLaterEvent::reset();
        zunFunctor::resetTimers();
        zunTimeUtil::reset();
        zunI18nMan::reset();
        zunMixins::LOG = nullptr;
        zunMixins::WARN = nullptr;
        zunMixins::FATAL = nullptr;
        zunMixins::ALERT = nullptr;
        zunMixins::STAT_HIT = nullptr;
        zunMixins::PLAYER = nullptr;
        zunMixins::SINGLETONS.clear();
    }
};

}  // namespace apsis
