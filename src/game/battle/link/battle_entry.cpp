/*
 * Gathers a player's level, names, fittings and trained skills, and writes them as the two texts
 * that the server is sent for a battle. The constructor looks up the items and effects once, and
 * `card` and `abilities` then format what it found. An item that is missing stays null and passes
 * through the small helpers as an id of 0 or an empty value, so the formatting needs few checks of
 * its own.
 */
#include "game/battle/link/battle_entry.h"

#include <fmt/format.h>

#include "base/number.h"
#include "base/text.h"
#include "game/battle/capsule_builders.h"
#include "game/battle/constants_zq.h"
#include "game/rooms/artlel_room.h"
#include "game/shop/zmod_room.h"
#include "game/social/u_friends.h"

namespace apsis {
namespace {

const TArtikul* entryOf(const Ref<TArtifact>& item) {
    return item ? item->getArtikul() : nullptr;
}

// The card shows 0 where there is no item.
int idOf(const TArtikul* entry) {
    return entry ? entry->artikul_id : 0;
}

Value abilityOf(const TArtikul* entry, std::string_view name) {
    return entry ? entry->ability[name] : Value();
}

}  // namespace

// The entry keeps a reference to the user and plain pointers to catalogue entries, so these must
// outlive it. For a capsule that takes no fittings the constructor returns early, and the
// camouflage and the extra weapon stay null.
BattleEntry::BattleEntry(TUser& user, const TArtikul* capsule)
    : user_(user),
      capsule_(capsule),
      effects_(GameDBv3::getUserTimedEffects(&user)),
      owned_mechanic_(user.getArtfByArtkUniqness("mehan")),
      mechanic_(ZmodRoom::getActiveMehanArtk(&user)) {
    // Only capsules of the second class take fittings.
    if (!capsule || !capsule->hasFlag("cl_capcla2")) return;
    camouflage_ = entryOf(ZmodRoom::getKamufArtf());
    // The extra weapon counts only while its timed effect runs, even if the player owns one.
    if (effects_.has(ConstantsZQ::ABILS_DOPWEAP)) extra_weapon_ = entryOf(user.getArtfByArtkUniqness("weap"));
}

std::string BattleEntry::card() const {
    // Other clients read this punctuation as it is, the blank after the gender included.
    std::string card = fmt::format(
        "lvl[{}];cv[{}];winir[{}];refid[{}];host[{}];nick[[{}]];ppic[[{}]];gender[{}]; "
        "kamu[[{}]];droid[[{}]];",
        user_.level, Constants::CONFIG_VERSION, GameDBv3::getUserSrvPropI(&user_, "battles_inrow"),
        user_.ref_nick, GameDBv3::getUserGameParamS(&user_, "host_id"), UFriends::getUserWarNick(&user_),
        UFriends::getRefpp4UserImg(&user_), user_.gender, idOf(camouflage_), idOf(mechanic_));
    if (user_.stat_clan.empty()) return card;
    // The clan's part is left out as a whole when its title is not known, so that no empty name is
    // sent.
    const std::string clan = ArtlelRoom::getClanMeta(user_.stat_clan)["title"].textOr();
    return clan.empty() ? card : card + "nickcl[[" + clan + "]]";
}

// Adds the capsule's own value to what training gives: 5 and 3 make 8. Training is read from the
// mechanic that the player owns, not from the default one that `mechanic` may return.
int BattleEntry::skillBonus(const std::string& skill) const {
    return toInt(abilityOf(capsule_, skill).numberOr(0) +
                 CapsuleBuilders::trainedBonus(&user_, owned_mechanic_, skill + "_levels"));
}

std::string BattleEntry::abilities() const {
    std::vector<std::string> entries;
    // A bonus of zero or less is not sent at all.
    const auto add_bonus = [&](const char* name, int bonus) {
        if (bonus > 0) entries.push_back(fmt::format("{}={}", name, bonus));
    };
    add_bonus("meh_health", abilityOf(camouflage_, "health").intOr(0));
    add_bonus("meh_krit", skillBonus("krit"));
    add_bonus("meh_uvor", skillBonus("uvor"));
    if (const std::string help = abilityOf(mechanic_, "btlhelp").textOr(); !help.empty())
        entries.push_back("meh_hset=" + help);

    if (extra_weapon_) {
        const bool has_more_shots = effects_.has(ConstantsZQ::ABILS_BULBNS);
        // The numbers start at 1 and tie a name to its value. A first ability "x" of 3 with 2
        // extra shots gives "meh_weapname1=x,meh_weapvalu1=5".
        int number = 0;
        for (const auto& [name, value] : extra_weapon_->ability.entries()) {
            const Ability* weapon = ConstantsZQ::ABILS.find(name);
            // An ability that the weapon table lacks gets no extra shots, but is still sent with
            // its own value.
            const int extra_shots = has_more_shots && weapon ? weapon->bulbns : 0;
            entries.push_back(fmt::format("meh_weapname{0}={1},meh_weapvalu{0}={2}", ++number, name,
                                          numberToText(value.numberOr(0) + extra_shots)));
        }
    }
    return join(entries, ",");
}

}  // namespace apsis
