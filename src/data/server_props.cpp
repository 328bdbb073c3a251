/*
 * Reads and writes the props in a player's `server_data` and in an item's own record. Writes to
 * the player end in `setUserSrvPropRaw`, which skips an unchanged number or text and touches
 * `srvprop_ms`; `setUserSrvProp` then notes the current player's changes in `srvprop_changset`,
 * which `getUserSrvPropChangeset` hands over. Daily counters and item props are nested records,
 * changed in place and then set again as one prop of the player.
 */
#include "data/server_props.h"

#include <utility>

#include "base/number.h"
#include "core/zun.h"
#include "data/game_db.h"

namespace apsis {
namespace {

// Lists and records are changed in place, so comparing one with the stored value would tell nothing.
bool isUnchanged(const Value& stored, const Value& val) {
    // The nil test keeps a first write from being lost: a 0 set on a missing prop is a change,
    // however loosely the two compare.
    return (val.isNumber() || val.isText()) && !stored.isNil() && val.looseEquals(stored);
}

}  // namespace

Value ServerProps::getUserServerData(const TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    return user ? user->server_data : nullptr;
}

Value ServerProps::getUserSrvProp(const TUser* user, std::string_view propname) {
    return getUserServerData(user)[propname];
}

int ServerProps::getUserSrvPropI(const TUser* user, std::string_view propname, int def) {
    return zun::coalesceI(getUserSrvProp(user, propname), def);
}

double ServerProps::getUserSrvPropN(const TUser* user, std::string_view propname, double def) {
    return zun::coalesceN(getUserSrvProp(user, propname), def);
}

std::string ServerProps::getUserSrvPropS(const TUser* user, std::string_view propname, std::string_view def) {
    return zun::coalesceS(getUserSrvProp(user, propname), def);
}

Value ServerProps::getUserSrvPropA(const TUser* user, std::string_view propname, const Value& def) {
    const Value stored = getUserSrvProp(user, propname);
    return stored.items().empty() ? def.valueOr(Value::list()) : stored;
}

Value ServerProps::getUserSrvPropO(const TUser* user, std::string_view propname, const Value& def) {
    return zun::coalesce(getUserSrvProp(user, propname), def);
}

bool ServerProps::setUserSrvPropRaw(TUser* user, std::string_view propname, const Value& val) {
    user = GameDBv3::userOrCurrent(user);
    if (!user || isUnchanged(user->server_data[propname], val)) return false;

    // Erasing a prop that is already absent still counts as a change, since `isUnchanged` accepts
    // only numbers and text.
    if (val.isNil()) {
        user->server_data.erase(propname);
    } else {
        user->server_data.set(propname, val);
    }
    user->srvprop_ms.touch();
    return true;
}

void ServerProps::setUserSrvProp(TUser* user, std::string_view propname, const Value& val) {
    // Resolved here as well, because `isCurrentUser` and the changeset need the actual player.
    // Without one, the raw setter returns false and the null pointer is not used.
    user = GameDBv3::userOrCurrent(user);
    if (setUserSrvPropRaw(user, propname, val) && GameDBv3::isCurrentUser(user)) {
        // Null has to be stored under the key, as a deletion must differ from a prop that did not
        // change.
        user->srvprop_changset.set(propname, val.valueOr(nullptr));
    }
}

void ServerProps::setUserSrvPropI(TUser* user, std::string_view propname, int val) {
    setUserSrvProp(user, propname, val);
}

void ServerProps::setUserSrvPropN(TUser* user, std::string_view propname, double val) {
    setUserSrvProp(user, propname, val);
}

void ServerProps::setUserSrvPropS(TUser* user, std::string_view propname, std::string_view val) {
    setUserSrvProp(user, propname, val);
}

void ServerProps::setUserSrvPropA(TUser* user, std::string_view propname, const Value& val) {
    setUserSrvProp(user, propname, val);
}

void ServerProps::setUserSrvPropO(TUser* user, std::string_view propname, const Value& val) {
    setUserSrvProp(user, propname, val);
}

void ServerProps::incUserSrvProp(TUser* user, std::string_view propname, double diff_val) {
    setUserSrvProp(user, propname, getUserSrvPropI(user, propname) + diff_val);
}

bool ServerProps::defUserSrvProp(TUser* user, std::string_view propname, const Value& val) {
    // Only nil counts as absent: a stored 0 or empty text stays, and `val` is ignored.
    if (!getUserSrvProp(user, propname).isNil()) return false;
    setUserSrvProp(user, propname, val);
    return true;
}

Value ServerProps::getUserDailyProp(const TUser* user, std::string_view propname) {
    return getUserSrvProp(user, DAILY_SRV_FIELD)[propname];
}

void ServerProps::setUserDailyProp(TUser* user, std::string_view propname, const Value& val) {
    // A damaged day's record gives way to a new one, or nothing of the day would ever be saved again.
    const Value daily = getUserSrvProp(user, DAILY_SRV_FIELD).asRecord();
    // This alters the stored record itself when there is one. The set after it is still needed, as
    // that is what touches the stamp and fills the changeset.
    daily.set(propname, val);
    setUserSrvPropO(user, DAILY_SRV_FIELD, daily);
}

void ServerProps::incUserDailyProp(TUser* user, std::string_view propname) {
    // A missing counter starts from 0, so its first increment stores 1.
    setUserDailyProp(user, propname, getUserDailyProp(user, propname).intOr(0) + 1);
}

Value ServerProps::getUserSrvPropChangeset(TUser* user, bool andReset) {
    user = GameDBv3::userOrCurrent(user);
    if (!user) return Value::record();
    // With `andReset` the caller takes the record away and later changes collect in a new one.
    // Without it the caller holds the live changeset, and later changes show up in it.
    return andReset ? std::exchange(user->srvprop_changset, Value::record()) : user->srvprop_changset;
}

Value ServerProps::getUserArtfSrvPropRaw(const TUser*, const TArtifact* artf, std::string_view propname,
                                         const Value& def) {
    return artf ? zun::coalesce(artf->server_data[propname], def) : def;
}

int ServerProps::getUserArtfSrvPropI(const TUser* user, const TArtifact* artf, std::string_view propname,
                                     int def) {
    return getUserArtfSrvPropRaw(user, artf, propname, def).toInt();
}

std::string ServerProps::getUserArtfSrvPropS(const TUser* user, const TArtifact* artf,
                                             std::string_view propname, std::string_view def) {
    return getUserArtfSrvPropRaw(user, artf, propname, def).toText();
}

Value ServerProps::getUserArtfSrvPropA(const TUser* user, const TArtifact* artf, std::string_view propname,
                                       const Value& def) {
    const Value stored = getUserArtfSrvPropRaw(user, artf, propname);
    // Differs from `getUserSrvPropA`: an empty stored list is returned as it is, and `def` is not
    // turned into a list.
    return stored.isList() ? stored : def;
}

Value ServerProps::getUserArtfSrvPropO(const TUser* user, const TArtifact* artf, std::string_view propname,
                                       const Value& def) {
    return getUserArtfSrvPropRaw(user, artf, propname, def);
}

void ServerProps::setUserArtfSrvProp(TUser* user, TArtifact* artf, std::string_view propname,
                                     const Value& val) {
    if (!artf || isUnchanged(artf->server_data[propname], val)) return;
    artf->server_data.set(propname, val.valueOr(nullptr));
    // The item's props travel as one record, so item 17 is saved whole under "af.17" whichever
    // prop changed. Being a record, it is never taken as unchanged.
    setUserSrvProp(user, ARTF_SRV_FIELD + std::to_string(artf->artifact_id), artf->server_data);
}

Value ServerProps::setUserArtfSrvPropDef(TUser* user, TArtifact* artf, std::string_view propname,
                                         const Value& val) {
    if (artf && artf->server_data[propname].isNil()) setUserArtfSrvProp(user, artf, propname, val);
    return getUserArtfSrvPropRaw(user, artf, propname);
}

int ServerProps::incUserArtfSrvPropI(TUser* user, TArtifact* artf, std::string_view propname, int incVal) {
    // Adding as doubles keeps the sum from overflowing an int before `toInt` converts it.
    const int sum = toInt(static_cast<double>(getUserArtfSrvPropI(user, artf, propname)) + incVal);
    setUserArtfSrvProp(user, artf, propname, sum);
    return sum;
}

}  // namespace apsis
