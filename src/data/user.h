// A player as the client knows them: the current one, a friend, a rival. There is one record for each
// `ref_nick`, updated in place and kept as long as the process, so a plain pointer to it may be kept.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/value.h"
#include "data/artikul.h"

namespace apsis {

// A friend on the hosting network, who need not play.
struct HostFriend {
    std::string ref_nick;
    std::string user_nick;
    std::string ref_ppic;
};

// Tells whether something changed since it was last sent. It moves at every change, even within one
// millisecond.
class ChangeStamp {
public:
    void touch();
    // True once after any number of changes.
    bool takeChange();
    std::int64_t ms() const { return changed_ms_; }

private:
    std::int64_t changed_ms_ = 0;
    std::int64_t sent_ms_ = 0;
};

class TUser final : public Object {
public:
    static constexpr int GENDER_NA = 0;
    static constexpr int GENDER_M = 1;
    static constexpr int GENDER_F = 2;
    static constexpr int FLAG_IS_PAYER = 1;

    // The registry. An empty key names nobody and gives null.
    static void reestrAdd(std::string_view key, Ref<TUser> info);
    static TUser* reestrGet(std::string_view key);
    // A new record is blank, its `ref_nick` too.
    static TUser* reestrGetOrCreate(std::string_view key);

    // The player that a broadcast carries, or null.
    static TUser* fromValue(const Value& value) { return value.object<TUser>().get(); }
    Value toValue() { return Ref<TUser>(this); }
    // Who the player is and how far they are, for text macros and for code below this folder.
    Value getField(std::string_view name) const override;

    // The address of a generated picture that is always the same for one player.
    static std::string getAvatarPPic(std::string_view ref_nick);

    // `user_nick`, first filled from the names if it is empty. With `original`, always the names.
    std::string getNick(bool original = false);

    // Owned items, in the order of `user_artifacts`.
    int getMaxArtfId() const;  // -1 without items
    Ref<TArtifact> getArtf(int artifact_id) const;
    Ref<TArtifact> getArtfByArtkUniqness(std::string_view group) const;
    TArtifact::List getArtfsByArtkId(int artikul_id) const;
    TArtifact::List getArtfsByArtkTypes(const std::vector<int>& types) const;
    TArtifact::List getArtfsByFlag(std::string_view word) const;
    TArtifact::List getArtfsByCond(
        const std::function<bool(const TUser&, const TArtifact&)>& condition) const;
    std::vector<ItemSlot> getArtfsByDsq(const Value& condition) const;
    static int getArtfsCount(const TArtifact::List& items);
    int getArtfCountByArtkId(int artikul_id) const;
    int getArtfCountByArtkTypes(const std::vector<int>& types) const;

    // Who the player is.
    std::string ref_nick;  // the id on the hosting network, and the server's `uid`
    std::string ref_fname;
    std::string ref_lname;
    std::string user_nick;
    std::string ref_ppic;   // picture address
    std::string ref_ppic2;  // large picture address
    std::string ref_pf;     // profile page address
    int gender = GENDER_NA;
    int age = -1;

    // What the server's record says.
    double money_game = 0;
    double money_real = 0;  // crystals
    double energy = 0;      // write with `GameDBv3::setUserEnergy`
    int expirience = 0;     // write with `GameDBv3::setUserExp`
    int level = -1;         // -1 until the first record has arrived
    int flags = 0;
    int ver = 0;
    int regstamp = 0;  // registration, in server seconds
    int modstamp = 0;  // the record's last change, in server seconds
    TArtifact::List user_artifacts;
    Value vitrina;
    Value pochta;                 // the mailbox: a list of {text, artk_id}, or missing
    std::vector<Value> ro_items;  // the diary, newest first: {by_uid, by_nick, by_pic, ts, msg, sysmsg}
    std::string stat_clan;        // empty without a clan
    int stat_clan_role = 0;       // 0, or one of `GameServer::CLAN_ROLE_`
    int stat_pays_count = 0;
    int stat_pochet_ttl = 0;    // day number of the honour mark
    double stat_dfr_real = 0;   // whole days from `regstamp` to `modstamp`
    int stat_ismatureuser = 0;  // 0, 1 or 2, by those days

    // What the login says; for the current player only.
    std::string user_session;
    std::string rt_key;                        // the real-time link's credential
    std::string abtest;                        // the A/B test group, empty for none
    std::vector<std::string> friendsapp_list;  // the friends who play, then the player
    std::vector<HostFriend> friendsall_list;
    int stat_logins = 0;
    int stat_logins_dd = 0;  // logins of this day
    int stat_login_ttl = 0;  // day number of this login
    int stat_dfr_game = 0;   // days played
    int stat_crc = 0;        // a hash of `ref_nick` that spreads periodic choices over players
    std::string stat_referrer;
    bool stat_isnewuser = false;
    bool stat_ispenalized = false;
    int isnewday_login = 0;        // above 0 at the day's first login; 2 when a daily bonus is due
    std::optional<int> bonus_num;  // the due bonus's place in its series; whoever shows it clears both
    std::string bonus_idd;

    // The game database's bookkeeping. Other code goes through `GameDBv3`.
    int load_level = 0;
    int stamp_diff = 0;  // local seconds minus server seconds
    // Once set, the current player's energy and experience are the client's own. Clear it to take them
    // from the next record, as after a battle.
    bool expen_preinited = false;
    std::optional<int> prev_level;
    Value artifacts_data;  // the last item data; missing until a record has brought any
    Value artf_dats;
    Value artf_effs;
    std::string u_diary;
    Value server_data = Value::record();
    Value srvprop_changset = Value::record();
    ChangeStamp srvprop_ms;
    ChangeStamp srvfield_energy_ms;
    ChangeStamp srvfield_exp_ms;

    Value anydata = Value::record();  // free for other folders
};

}  // namespace apsis
