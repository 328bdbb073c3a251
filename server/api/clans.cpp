/*
 * Keeps each clan as a document that lists its members, while every member's record holds the
 * clan's id and a role; founding, joining and leaving have to change both sides together. Titles
 * are also held in a name index, which installClans completes before it adds the commands and
 * retitleClan consults before it gives a title. An update edits the title and picture first, then
 * lets the caller join, then dismisses.
 */
#include "server/api/clans.h"

#include <algorithm>

#include "server/api/users.h"
#include "server/features.h"
#include "server/store/name_keys.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kMember = 1;
constexpr int kAdministrator = 9;
constexpr char kNewClanId[] = "???";
constexpr std::size_t kMaxMembers = 100;
constexpr std::size_t kTopClans = 52;
constexpr int kMaxTitleLength = 32;
constexpr int kMaxPictureLength = 500;
// A clan takes those who have reached this part of its owner's level.
constexpr int kJoinLevelDivisor = 3;
constexpr std::string_view kClanKind = "clan";

// Clans from before their titles were indexed, or under other rules for keys.
void indexTitles(World& world) {
    const std::vector<std::string> indexed = world.names.indexed(kClanKind);
    for (const std::string& id : world.documents.keys("clan")) {
        if (std::ranges::find(indexed, id) != indexed.end()) continue;
        world.names.hold(kClanKind, id, world.documents.open("clan", id)["stats"]["title"].textOr());
    }
}

// An unknown id opens as an empty value and not as an error: foundClan fills such a value, and
// updateClan knows by it that there is no such clan.
Value openClan(World& world, std::string_view id) {
    return world.documents.open("clan", id);
}

std::string ownerOf(const Value& clan) {
    return clan["stats"]["owner"].text();
}

std::vector<std::string> membersOf(const Value& clan) {
    std::vector<std::string> uids;
    for (const Value& member : clan["members"].items()) uids.push_back(member["uid"].text());
    return uids;
}

// The best first, with their members: a clan's room shows this copy and does not ask again.
Value topClans(World& world, std::string_view reader_uid) {
    Value::List clans;
    for (const std::string& id : world.documents.keys("clan")) clans.push_back(openClan(world, id));
    std::ranges::stable_sort(clans, std::greater(),
                             [](const Value& clan) { return clan["stats"]["stat_wins"].intOr(0); });
    // With fewer than 52 clans, a plain resize to kTopClans would pad the list with empty values.
    // Cutting before the members are gathered keeps the people of unlisted clans out of the
    // answer.
    clans.resize(std::min(clans.size(), kTopClans));

    std::vector<std::string> members;
    for (const Value& clan : clans) std::ranges::copy(membersOf(clan), std::back_inserter(members));
    return Value::record(
        {{"clans", Value::list(clans)}, {"users", shortRecords(world, members, reader_uid)}});
}

Value getClan(Call& call) {
    World& world = call.world;
    if (call.data["mode"].text() == "basic") return topClans(world, call.player.uid);

    // The asker's idea of a player's clan may be out of date.
    const Player* subject = world.players.find(call.text("clan_user_id", Call::kMaxNameLength));
    const Value clan =
        openClan(world, subject ? subject->dats["clan"].text() : call.text("clan_id", Call::kMaxNameLength));
    std::vector<std::string> uids = membersOf(clan);
    if (subject) uids.push_back(subject->uid);
    return Value::record({
        {"clans", clan.empty() ? Value::list() : Value::list({clan})},
        {"users", shortRecords(world, uids, call.player.uid)},
    });
}

void join(Call& call, const Value& clan) {
    require(call.name("user_add") == call.player.uid, ErrorCode::kForbidden, "players join by themselves");
    const GameConfig& config = call.world.config;
    const int owner_level = config.levelAt(call.world.players.get(ownerOf(clan)).experience);
    // The integer division rounds down: an owner at level 10 takes players from level 3 on, and an
    // owner below level 3 takes them from level 0.
    require(config.levelAt(call.player.experience) >= owner_level / kJoinLevelDivisor, ErrorCode::kForbidden,
            "level too low");
    admitToClan(clan, call.player);
}

// An owner who leaves hands the clan to its oldest member, and the last member takes it along.
void dismiss(World& world, const Value& clan, Player& player) {
    if (player.dats["clan"] != clan["clan_id"]) return;
    player.dats.erase("clan");
    player.dats.erase("clan_role");
    std::erase_if(*clan["members"].mutableItems(),
                  [&](const Value& member) { return member["uid"].text() == player.uid; });

    // Clearing empties the very value that the caller holds: updateClan sees by clan.empty() that
    // the clan has gone, and then updates the title's index and answers without a clan.
    if (clan["members"].empty()) return clan.clear();
    if (ownerOf(clan) != player.uid) return;
    // admitToClan appends, so the first entry is the one who has been in longest. The leaver is
    // erased by now and cannot inherit.
    Player& heir = world.players.get(clan["members"][0]["uid"].text());
    heir.dats.set("clan_role", kAdministrator);
    clan["stats"].set("owner", heir.uid);
}

Value updateClan(Call& call) {
    World& world = call.world;
    const std::string id = call.name("clan_id");
    const Value clan = id == kNewClanId ? foundClan(world, call.player) : openClan(world, id);
    require(!clan.empty(), ErrorCode::kNotFound, "no such clan");
    const bool is_owner = ownerOf(clan) == call.player.uid;
    // Taken before the changes below, so that a member who is dismissed is still among the users
    // of the answer. The caller is added because a joiner is not a member yet.
    std::vector<std::string> concerned = membersOf(clan);
    concerned.push_back(call.player.uid);

    for (const char* key : {"title", "ppic"}) {
        if (call.data.has(key)) require(is_owner, ErrorCode::kForbidden, "only the administrator edits");
    }
    if (call.data.has("title")) retitleClan(world, clan, call.text("title", kMaxTitleLength));
    if (call.data.has("ppic")) clan["stats"].set("ppic", call.text("ppic", kMaxPictureLength));
    if (call.data.has("user_add")) join(call, clan);
    if (call.data.has("user_del")) {
        Player& leaver = world.players.get(call.name("user_del"));
        require(is_owner || &leaver == &call.player, ErrorCode::kForbidden, "only the administrator fires");
        dismiss(world, clan, leaver);
        if (clan.empty()) world.names.hold(kClanKind, id, "");
    }
    return Value::record({{"clan", clan.empty() ? Value() : clan},
                          {"users", shortRecords(world, concerned, call.player.uid)}});
}

}  // namespace

Value foundClan(World& world, Player& founder) {
    // The counter only goes up, so the id of a clan that has gone is not given out again. After a
    // last of 7 comes "clan8".
    const Value sequence = world.documents.open("sequence", "clan");
    sequence.set("last", sequence["last"].intOr(0) + 1);
    const std::string id = "clan" + sequence["last"].toText();

    const Value clan = openClan(world, id);
    clan.set("clan_id", id);
    clan.set("stats", Value::record({{"owner", founder.uid}, {"title", ""}}));
    admitToClan(clan, founder);
    // This has to follow admitToClan, which gives everyone the plain member's role.
    founder.dats.set("clan_role", kAdministrator);
    return clan;
}

void retitleClan(World& world, const Value& clan, std::string_view title) {
    const std::string shown = plainName(title);
    const std::string id = clan["clan_id"].text();
    const std::vector<std::string> holders = world.names.holders(kClanKind, shown);
    // The clan itself may be among the holders, as when it sends its present title again, and that
    // is no conflict. With no holders all_of is true, so a free title passes.
    require(std::ranges::all_of(holders, [&](const std::string& holder) { return holder == id; }),
            ErrorCode::kForbidden, "another clan has this title");
    clan["stats"].set("title", shown);
    world.names.hold(kClanKind, id, shown);
}

void admitToClan(const Value& clan, Player& player) {
    // Both checks come before the first write, so a refusal leaves the clan and the player as they
    // were. A clan of 99 takes one more, a clan of 100 none.
    require(!player.dats["clan"].truthy(), ErrorCode::kForbidden, "in a clan already");
    require(clan["members"].size() < kMaxMembers, ErrorCode::kForbidden, "the clan is full");
    clan.ensureList("members").push(Value::record({{"uid", player.uid}}));
    player.dats.set("clan", clan["clan_id"]);
    player.dats.set("clan_role", kMember);
}

// The same amounts go to the clan's totals and to the player's own entry among the members, and a
// missing figure counts as 0. A member who leaves loses that entry, but the totals keep what it
// brought; topClans ranks by their stat_wins.
void creditClan(World& world, const Player& player, int kills, int wins, int crystals) {
    const auto credit = [&](const Value& figures) {
        for (const auto& [key, amount] :
             {std::pair{"stat_kills", kills}, {"stat_wins", wins}, {"stat_real", crystals}}) {
            figures.set(key, figures[key].numberOr(0) + amount);
        }
    };
    const Value clan = openClan(world, player.dats["clan"].text());
    credit(clan["stats"]);
    for (const Value& member : clan["members"].items()) {
        if (member["uid"].text() == player.uid) credit(member);
    }
}

void installClans(World& world) {
    indexTitles(world);
    world.commands["clan_get"] = getClan;
    world.commands["clan_upd"] = updateClan;
}

}  // namespace apsis::server
