// Questions about an unpacked player: standing, server time, timed effects, levels.
#include <algorithm>

#include "base/clock.h"
#include "base/number.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "core/zun.h"
#include "data/game_db.h"

namespace apsis {
namespace {

constexpr int kHonourDays = 2;

// Local time minus server time, in seconds, as `applyFields` stores it. So server time is local
// time minus this, and local time is server time plus this: a local 1000 at an offset of 60 is 940
// on the server. Without a player it is 0 and both clocks agree.
double clockOffset(const TUser* user) {
    user = PlayerRecords::userOrCurrent(user);
    return user ? user->stamp_diff : 0;
}

int nowSec() {
    return static_cast<int>(zunTimeUtil::getTimestampSec());
}

Value levelTable() {
    return GameDBv3::SERVER_GD_DEFINITIONS["_progress"];
}

}  // namespace

TUser* PlayerRecords::getCurrentUser() {
    return TUser::fromValue(zunMixins::PLAYER());
}

bool PlayerRecords::isCurrentUser(const TUser* user) {
    const TUser* current = getCurrentUser();
    // Players are compared by `ref_nick`, not by address, and two missing players do not count as
    // the same.
    return user && current && user->ref_nick == current->ref_nick;
}

bool PlayerRecords::isUserLoaded(const TUser* user, int forLevel) {
    return user && user->load_level >= forLevel;
}

// A null player is no payer here; the current player is not put in their place.
bool PlayerRecords::getUserIsPayer(const TUser* user) {
    return user && (user->flags & TUser::FLAG_IS_PAYER) != 0;
}

int PlayerRecords::getUserIsInClan(const TUser* user) {
    return user ? user->stat_clan_role : 0;
}

int PlayerRecords::getUserIsPochet(const TUser* user) {
    if (!user || user->stat_pochet_ttl <= 0 || user->stat_login_ttl <= 0) return 0;
    // The limit is inclusive: a mark of day 100 still counts at a login on day 102 and gives 0 on
    // day 103.
    return user->stat_login_ttl - user->stat_pochet_ttl <= kHonourDays ? user->stat_pochet_ttl : 0;
}

int PlayerRecords::getUserServerTs(const TUser* user, int localts_sec) {
    return toInt((localts_sec != 0 ? localts_sec : nowSec()) - clockOffset(user));
}

double PlayerRecords::getUserServerTsF(const TUser* user, double localts_sec) {
    // Read in milliseconds, to keep the fraction that `getUserServerTs` drops.
    if (localts_sec == 0) localts_sec = static_cast<double>(zunTimeUtil::getTimestampMs()) / kMsPerSecond;
    return localts_sec - clockOffset(user);
}

int PlayerRecords::getUserLocalTs(const TUser* user, int serverts_sec) {
    // Now is already local time, so no offset is added to it.
    return serverts_sec != 0 ? toInt(serverts_sec + clockOffset(user)) : nowSec();
}

Value PlayerRecords::getUserArtfDatsField(const TUser* user, std::string_view field) {
    user = userOrCurrent(user);
    return user ? user->artf_dats[field].valueOr(nullptr) : nullptr;
}

Value PlayerRecords::getUserTimedEffects(const TUser* user, Value out_valid_ts) {
    Value active = Value::record();
    user = userOrCurrent(user);
    if (!user) return active;

    const int now = getUserServerTs(user);
    for (const auto& [name, effect] : user->artf_effs.entries()) {
        // An effect is a pair of its end, in server seconds, and its value. One without a numeric
        // end counts as ending now, which leaves 0 seconds, so it is skipped.
        const double seconds_left = effect[0].numberOr(now) - now;
        if (seconds_left <= 0) continue;
        active.set(name, effect[1]);
        out_valid_ts.set(name, seconds_left);
    }
    return active;
}

// Each row overwrites the result until the level matches, which is how a level past the table gets
// the last row's. With rows of 0, 100 and 250 for levels 1 to 3, level 2 gives 100 and level 9
// gives 250.
int PlayerRecords::getExpByLevel(int level) {
    int exp = 0;
    for (const Value& row : levelTable().items()) {
        if (row["_level"].isNil()) continue;
        exp = zun::coalesceI(row["_exp"]);
        if (row["_level"].toInt() == level) break;
    }
    return exp;
}

int PlayerRecords::getLevelByExp(double exp) {
    int level = 1;
    for (const Value& row : levelTable().items()) {
        if (row["_level"].isNil()) continue;
        // Relies on rows in rising order of experience, as it stops at the first one not yet
        // reached. With 0, 100 and 250, an experience of 99 is level 1 and 100 is level 2.
        if (exp < zun::coalesceN(row["_exp"])) break;
        level = row["_level"].toInt();
    }
    return std::max(level, 1);
}

}  // namespace apsis
