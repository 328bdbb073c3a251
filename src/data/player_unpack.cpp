// From the server's player records to `TUser`. A key that a record lacks leaves its field alone.
#include <algorithm>
#include <optional>

#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "core/zun.h"
#include "data/game_db.h"

namespace apsis {
namespace {

using Uids = PlayerRecords::Uids;

// A record with its nested JSON texts decoded. Decoding comes first, so that a damaged record changes
// nothing.
struct Decoded {
    // Missing and empty differ: a missing value keeps the items that the player has, while an
    // empty record clears them.
    Value item_data;  // missing when the record carries none
    Value props;      // likewise
};

bool isListed(const Uids& uids, const std::string& uid) {
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

// Only a strictly older record is outdated: with a local stamp of 50, a record of 50 is taken
// again and one of 49 is skipped. An unknown player or a record without a stamp always passes.
bool isOutdated(const Value& record, const std::string& uid) {
    const TUser* known = TUser::reestrGet(uid);
    if (!known || record["modstamp"].isNil() || known->modstamp <= zun::coalesceI(record["modstamp"]))
        return false;
    zunMixins::LOG("Unpacking user skipped, local user is newer, ref_nick=" + uid);
    return true;
}

// Servers write an empty record as "", "[]" or "{}", and some write items as a list.
std::optional<Value> decodeField(const Value& field) {
    // Three outcomes: a missing value when the key is absent, a record when it can be read, and
    // nullopt when it is damaged.
    if (field.isNil()) return Value();
    if (field == Value("")) return Value::record();

    const std::optional<Value> decoded = tryParseJson(field.text());
    // Valid JSON that is neither a record nor a list, such as a bare number, counts as damage too.
    if (!decoded || !(decoded->isRecord() || decoded->isList())) return std::nullopt;
    if (decoded->isRecord()) return decoded;

    // A list becomes a record keyed by position, ["a", "b"] turning into {"0": "a", "1": "b"},
    // because the code further on looks up keys and walks entries.
    Value record = Value::record();
    for (std::size_t i = 0; i < decoded->size(); ++i) record.set(std::to_string(i), (*decoded)[i]);
    return record;
}

// The player's own record ends on the uncaught-error path, and so does the rest of its list. Someone else's
// is left out: one damaged record among the friends would otherwise stop every login at the same place.
void reportDamage(const std::string& uid) {
    const std::string message = "GameDBv3: damaged player record, ref_nick=" + uid;
    // The throw needs a player who is already in the registry; an unknown uid is only logged.
    if (PlayerRecords::isCurrentUser(TUser::reestrGet(uid))) throw JsonError(message);
    zunMixins::LOG(message);
}

std::optional<Decoded> decode(const Value& record, const std::string& uid, bool with_props) {
    const std::optional<Value> item_data = decodeField(record["artf_data"]);
    // In a short parse the props are passed as absent, so damage in them cannot reject the record.
    const std::optional<Value> props = decodeField(with_props ? record["u_json"] : Value());
    if (item_data && props) return Decoded{*item_data, *props};
    reportDamage(uid);
    return std::nullopt;
}

void take(const Value& source, int& field) {
    if (!source.isNil()) field = zun::coalesceI(source);
}

void take(const Value& source, double& field) {
    if (!source.isNil()) field = zun::coalesceN(source);
}

void take(const Value& source, std::string& field) {
    // Stricter than the number versions: an empty text also leaves the field alone, so it cannot
    // wipe a known name.
    if (!zun::isNone(source)) field = source.toText();
}

void applyFields(TUser& user, const Value& record) {
    if (!record["_stamp"].isNil()) {
        // Local minus server time, the sign that the conversions in `PlayerRecords` depend on.
        user.stamp_diff =
            toInt(static_cast<double>(zunTimeUtil::getTimestampSec()) - zun::coalesceI(record["_stamp"]));
    }
    take(record["ver"], user.ver);
    take(record["first_name"], user.ref_fname);
    take(record["last_name"], user.ref_lname);
    take(record["url_ppic"], user.ref_ppic);
    take(record["url_prof"], user.ref_pf);
    // Called for its side: a player without a nick of their own takes one from the names just read.
    user.getNick();
    take(record["regstamp"], user.regstamp);
    take(record["modstamp"], user.modstamp);
    take(record["flags"], user.flags);
    take(record["u_mgame"], user.money_game);
    take(record["u_mreal"], user.money_real);
}

// The client owns the current player's energy and experience: a later record may predate what it has sent.
void applyProgress(TUser& user, const Value& record) {
    // The first record fills in these values for everyone. After that the current player's are
    // left alone, while other players' follow each new record.
    if (user.expen_preinited && PlayerRecords::isCurrentUser(&user)) return;
    user.expen_preinited = true;
    if (!record["u_exp"].isNil()) GameDBv3::setUserExp(&user, zun::coalesceN(record["u_exp"]), true);
    if (!record["u_energy"].isNil()) GameDBv3::setUserEnergy(&user, zun::coalesceN(record["u_energy"]), true);
}

// Payments and clan are reset even when `dats` is missing, whereas the honour mark and the fields
// after it then keep their values. The role is 0 whenever the clan is empty, whatever the record
// says.
void applyDats(TUser& user, const Value& dats) {
    zunMixins::LOG("Unpacking user, artf_dats", dats);
    user.stat_pays_count = zun::coalesceI(dats["pays"]);
    user.stat_clan = zun::coalesceS(dats["clan"]);
    user.stat_clan_role = user.stat_clan.empty() ? 0 : zun::coalesceI(dats["clan_role"]);
    if (dats.isNil()) return;
    user.stat_pochet_ttl = zun::coalesceI(dats["pochet_ttl"]);
    user.vitrina = dats["vitrin"];
    user.pochta = dats["pochta"];
}

TArtifact::List unpackItems(const TUser& user, const Value& item_data) {
    TArtifact::List items;
    for (const auto& [key, source] : item_data.entries()) {
        // Items share this record with "dats" and "effects", and entries without an "id" are
        // dropped here. So are items whose catalogue entry is unknown, which is why the catalogue
        // must be built before players are unpacked.
        if (source["id"].isNil() || !TArtikul::artReestrGet(source["ar"].toInt())) continue;

        // An item that the player already has is updated in place, so that its server props and
        // the references others hold to it survive.
        Ref<TArtifact> item = user.getArtf(source["id"].toInt());
        if (!item) item = make<TArtifact>();
        item->artifact_id = source["id"].toInt();
        item->artikul_id = source["ar"].toInt();
        item->count = zun::coalesceI(source["cnt"], 1);
        items.push_back(item);
    }
    return items;
}

void applyItemData(TUser& user, const Value& item_data) {
    user.artifacts_data = item_data;
    user.artf_dats = item_data["dats"];
    user.artf_effs = item_data["effects"];
    applyDats(user, user.artf_dats);
    // The new list is built in full before it replaces the old one, since `unpackItems` looks up
    // the existing items on the player.
    user.user_artifacts = unpackItems(user, item_data);
}

void notifyUnpacked(TUser& user, int load_level) {
    // Works on a copy of the hook, so that it stays alive even if the callbacks are replaced while
    // it runs.
    if (const auto hook = GameDBv3::SERVER_CALLBACKS.onUserUnpacked) hook(user, load_level);
}

TUser& unpackShort(const std::string& uid, const Value& record, const Decoded& decoded) {
    TUser& user = *TUser::reestrGetOrCreate(uid);
    // Set before `applyProgress`, which recognises the current player by this field.
    user.ref_nick = uid;
    // A short record does not lower the level of a player who was loaded in full.
    user.load_level = std::max(user.load_level, PlayerRecords::TUSER_LOADLEVEL_SHORT);
    applyFields(user, record);
    applyProgress(user, record);
    if (!decoded.item_data.isMissing()) applyItemData(user, decoded.item_data);

    // The hook runs before the broadcast, so listeners see the player as the hook left them.
    notifyUnpacked(user, PlayerRecords::TUSER_LOADLEVEL_SHORT);
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_PROPSCHANGED, user.toValue());
    return user;
}

void distributeItemProps(TUser& user) {
    // Without item data every item would look lost, and its props would be deleted on the server.
    const bool may_delete = PlayerRecords::isCurrentUser(&user) && !user.artifacts_data.isMissing();
    const std::string_view prefix = GameDBv3::ARTF_SRV_FIELD;

    for (const std::string& key : user.server_data.keys()) {
        if (!key.starts_with(prefix)) continue;
        // The rest of the key after the prefix is the item's id: prefix plus "15" belongs to item
        // 15. Its props are merged by name, so those that the record does not mention stay on the
        // item.
        if (const Ref<TArtifact> item = user.getArtf(toInt(textToNumber(key.substr(prefix.size()))))) {
            for (const auto& [name, value] : user.server_data[key].entries())
                item->server_data.set(name, value);
        } else if (may_delete) {
            // The item is gone, so its props are cleared through `setUserSrvProp`.
            GameDBv3::setUserSrvProp(&user, key, nullptr);
            zunMixins::LOG("parseUser_Full: Deleting prop for " + key);
        }
    }
}

}  // namespace

Uids PlayerRecords::parseUserList_Short(const Value& users_dicts, const Uids& skipParsingOn) {
    Uids taken;
    for (const Value& record : users_dicts.items()) {
        const std::string uid = record["uid"].textOr();
        // Only uids already taken count as repeats, so after an outdated or damaged record a later
        // one for the same player still gets its chance.
        if (uid.empty() || isListed(taken, uid) || isOutdated(record, uid)) continue;
        // A skipped player is listed without being decoded, so damage in that record goes
        // unnoticed.
        if (!isListed(skipParsingOn, uid)) {
            const std::optional<Decoded> decoded = decode(record, uid, false);
            if (!decoded) continue;
            unpackShort(uid, record, *decoded);
        }
        taken.push_back(uid);
    }
    return taken;
}

TUser* PlayerRecords::parseUser_Full(const Value& user_dict) {
    const std::string uid = user_dict["uid"].textOr();
    if (uid.empty() || isOutdated(user_dict, uid)) return nullptr;
    const std::optional<Decoded> decoded = decode(user_dict, uid, true);
    if (!decoded) return nullptr;

    // Items must be in place before the props are handed out below, and this call puts them there.
    TUser& user = unpackShort(uid, user_dict, *decoded);
    if (decoded->props.isMissing()) {
        // Without props the player counts as short, even if an earlier record had loaded them in
        // full.
        user.load_level = TUSER_LOADLEVEL_SHORT;
        return &user;
    }

    user.load_level = TUSER_LOADLEVEL_FULL;
    // Replaced before `distributeItemProps`, which reads the item props from it.
    user.server_data = decoded->props;
    user.u_diary = user_dict["u_diary"].textOr();
    distributeItemProps(user);
    // The second call of the hook for a full record; the first came from `unpackShort`, before the
    // props were there.
    notifyUnpacked(user, TUSER_LOADLEVEL_FULL);
    return &user;
}

Uids PlayerRecords::parseUserList_Full(const Value& users_dicts, const Uids& skipParsingOn) {
    Uids met;
    for (const Value& record : users_dicts.items()) {
        const std::string uid = record["uid"].textOr();
        if (uid.empty() || isListed(met, uid)) continue;
        // Listed before parsing, so the result also names players whose record is then refused,
        // and a second record for the same uid is ignored.
        met.push_back(uid);
        if (!isListed(skipParsingOn, uid)) parseUser_Full(record);
    }
    return met;
}

}  // namespace apsis
