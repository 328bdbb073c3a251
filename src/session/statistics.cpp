/*
 * Reports what the current player does, as statistics pages for test groups or as server commands
 * for a sample of players. Without a current player nothing is sent and no test counts as on. Both
 * test methods rest on the player's abtest string, where empty means no group.
 */
#include "session/statistics.h"

#include "base/text.h"
#include "core/configs.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/zun.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/hooks.h"

namespace apsis {
namespace {

// Veterans' login counts are bucketed, or each would be a page of its own.
constexpr int kLoginDigits = 3;
// Below this each login count keeps its own page; from here they are grouped by tens, and from the
// next limit by hundreds.
constexpr int kLoginsByTensFrom = 50;
constexpr int kLoginsByHundredsFrom = 100;

}  // namespace

void SessionStatistics::abtestStatHit(std::string_view hitmess, bool ignor_login) {
    const TUser* user = Core::getCurrentUser();
    if (!user || user->abtest.empty()) return;

    std::string page = zunConfigs::GA_PATHS.ABTEST + user->abtest;
    if (!ignor_login) {
        page += "_login" + zunNumberUtil::padZeroNice(user->stat_logins, kLoginDigits, kLoginsByTensFrom,
                                                      kLoginsByHundredsFrom);
    }
    // For group "a1" and the step "shop", ignoring logins, the page ends in "a1_shop".
    if (!hitmess.empty()) page.append("_").append(hitmess);
    zunMixins::STAT_HIT({.manual = true, .page = page});
}

bool SessionStatistics::abtestIsOn(std::string_view testkey, bool not_in_tutr) {
    if (not_in_tutr && sessionHooks().isTutorialActive()) return false;
    const TUser* user = Core::getCurrentUser();
    return user && !user->abtest.empty() && contains(user->abtest, testkey);
}

void SessionStatistics::sendUserStat(std::string_view item, std::string_view categ) {
    const TUser* user = Core::getCurrentUser();
    if (!user || item.empty() || categ.empty()) return;

    const Value data = Value::record({{"categ", categ}, {"item", item}});
    const int rate =
        zun::coalesceI(GameDBv3::getUserGameParam(user, "sys_triggers")["stat_" + std::string(categ)]);
    // A missing or zero rate switches the category off. The choice depends on stat_crc, so it
    // stays the same for a player: at rate 10, 120 is sent and 123 is not.
    if (rate <= 0 || user->stat_crc % rate != 0) {
        zunMixins::LOG("sendUserStat: Ignoring stat", data);
        return;
    }
    zunMixins::LOG("sendUserStat: Sending stat", data);
    GameServer::cmd_AddUiStat(data);
}

}  // namespace apsis
