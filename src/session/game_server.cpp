/*
 * Sends the player's unsent changes as one command, and completes players and items while the game
 * database unpacks them. A short load derives how mature the account is, and a full load reads the
 * diary and, for the current player, checks offline jobs. Whatever the load level, the level check
 * and the restrictions come last, when those fields are filled.
 */
#include "session/game_server.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "core/mixins.h"
#include "core/zun.h"
#include "data/game_db.h"

namespace apsis {
namespace {

void deriveMaturity(TUser& user) {
    // Widened before the subtraction, so that it can't overflow an int. The division drops the
    // part day: 200000 seconds count as 2 days.
    const std::int64_t days = (std::int64_t{user.modstamp} - user.regstamp) / GameDBv3::kSecondsPerDay;
    const auto reached = [&](std::string_view param, int def) {
        return days >= GameDBv3::getUserGameParamI(&user, param, def);
    };

    user.stat_dfr_real = static_cast<double>(days);
    user.stat_ismatureuser = 0;
    if (reached("warn_maturedays1", Constants::FRIEND_MINDFR_MATURE1)) user.stat_ismatureuser = 1;
    // Tested second so that the higher grade wins: with limits of 3 and 10 days, 5 days give 1 and
    // 12 days give 2.
    if (reached("warn_maturedays2", Constants::FRIEND_MINDFR_MATURE2)) user.stat_ismatureuser = 2;
}

void readDiary(TUser& user) {
    user.ro_items.clear();
    for (const std::string& piece : split(user.u_diary, GameDBv3::USERDIAR_DELIMITER)) {
        // A piece that isn't valid JSON is dropped, and the others are kept.
        if (const std::optional<Value> item = tryParseJson(piece)) user.ro_items.push_back(*item);
    }
    zunMixins::LOG(fmt::format("onUserUnpacked: u_diary ro_items len={}", user.ro_items.size()));
}

}  // namespace

bool GameServer::userSendChanges(TUser* user, const std::function<void()>& onStart, AnswerHandler onFinish,
                                 AnswerHandler afterError) {
    user = GameDBv3::userOrCurrent(user);
    if (!user) return false;

    const Value data = Value::record();
    if (user->srvprop_ms.takeChange()) {
        const Value changeset = GameDBv3::getUserSrvPropChangeset(user, true);
        if (!changeset.empty()) data.set("props", changeset);
    }
    if (user->srvfield_energy_ms.takeChange()) data.ensureRecord("fields").set("u_energy", user->energy);
    if (user->srvfield_exp_ms.takeChange()) data.ensureRecord("fields").set("u_exp", user->expirience);
    // Returning before onStart means that a false result runs none of the handlers, so a caller
    // must not wait for onFinish then.
    if (data.empty()) return false;

    if (onStart) onStart();
    cmd_UserSet(data, std::move(onFinish), std::move(afterError));
    return true;
}

void GameServer::onArtikulUnpacked(TArtikul& entry, const Value& record) {
    entry.cl_urls = zun::coalesce(record["cl_urls"]);
    entry.cl_access_req = zun::coalesce(record["cl_access_req"], Value::list());
    entry.cl_hlock = zun::coalesceN(record["cl_hlock"]);
    entry.cl_plock = zun::coalesce(record["cl_plock"]);
    entry.cl_upgrade_idd = zun::coalesceS(record["cl_upgrade_idd"]);
    entry.cl_quest_weap = zun::coalesceS(record["cl_quest_weap"]);
}

void GameServer::onUserUnpacked(TUser& user, int tolevel) {
    zunMixins::LOG(fmt::format("onUserUnpacked: {} tolevel={}", user.ref_nick, tolevel));
    if (tolevel == GameDBv3::TUSER_LOADLEVEL_SHORT) deriveMaturity(user);
    if (tolevel == GameDBv3::TUSER_LOADLEVEL_FULL) {
        readDiary(user);
        if (GameDBv3::isCurrentUser(&user)) checkOfflineJobs(&user);
    }
    checkLevelAdvance(&user);
    applyAllUserRestrictions(&user);
}

}  // namespace apsis
