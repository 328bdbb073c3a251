// A clan as texts and lists show it: its statistics, completed from its owner's record.
#include <algorithm>

#include "base/text.h"
#include "data/game_db.h"
#include "game/rooms/artlel_room.h"
#include "game/social/u_friends.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr char kUnknown[] = "???";
constexpr int kOwnerLevelsPerJoinLevel = 3;
constexpr int kHighestJoinLevel = 99;

// Fills in the owner's part of the card. A null owner still gives a full card, with error set and
// placeholders in place of the names.
void describeOwner(const Value& card, TUser* owner) {
    const std::string nick = owner ? UFriends::getUserWarNick(owner) : kUnknown;
    card.set("error", owner == nullptr);
    card.set("owner", owner ? owner->ref_nick : kUnknown);
    card.set("owner_nick", nick);
    card.set("owner_ppic", owner ? owner->ref_ppic : kUnknown);
    card.set("owner_user", Ref<TUser>(owner));
    // Level 10 divides to 3 and level 2 to 0, which the clamp lifts to 1; an unknown owner gives
    // 99.
    card.set("level", owner ? std::clamp(owner->level / kOwnerLevelsPerJoinLevel, 1, kHighestJoinLevel)
                            : kHighestJoinLevel);
    if (owner) card.set("ppic", owner->ref_ppic);
    if (card["title"].textOr().empty()) card.set("title", nick);
}

}  // namespace

Value ArtlelRoom::getClanMeta(std::string_view clan_id) {
    const Value stats = Core::clanCache(clan_id, true)["stats"];
    if (!stats.isRecord()) return nullptr;

    // Changes go into a copy, so that the cached statistics keep their own ppic and title.
    const Value card = stats.shallowCopy();
    for (const char* count : {"stat_kills", "stat_wins", "stat_real"}) card.set(count, stats[count].numberOr(0));
    // Taken from stats, because describeOwner may put the owner's picture in the card's ppic.
    const std::string logo = stats["ppic"].textOr(kUnknown);
    card.set("logo", apsis::contains(logo, ".jpg") ? kUnknown : logo);
    describeOwner(card, TUser::reestrGet(stats["owner"].textOr()));
    return card;
}

}  // namespace apsis
