/*
 * Creates the simulated players from the parameter and keeps them taking part in the game.
 * installSimulatedPlayers() first runs populate(), because all that follows looks the players up
 * by uid, then keepTakingPart() at once and every second, and last shows the online ones in the
 * chat and starts listening. What has been done is noted in the document "simulated" of
 * "calendar", so that neither a later start nor the next second does it again. phrase() keeps its
 * memory of what was said in the same document.
 */
#include "server/sim/population.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "core/time_util.h"
#include "server/api/boards.h"
#include "server/api/clans.h"
#include "server/api/ladders.h"
#include "server/api/tournament.h"
#include "server/features.h"
#include "server/player_setup.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::size_t kTournamentEntrants = 3;
constexpr int kMaxControlPoints = 12;
constexpr int kMaxBuildingScore = 20;

void foundClans(World& world) {
    for (const Value& plan : simulation(world)["clans"].items()) {
        const Value::List uids = plan["members"].items();
        // The first member listed founds the clan, which is why the loop below admits only the
        // others. A plan needs at least one member.
        const Value clan = foundClan(world, world.players.get(uids.at(0).text()));
        retitleClan(world, clan, plan["title"].textOr());
        clan["stats"].set("ppic", plan["ppic"]);
        for (const Value& uid : uids) {
            Player& member = world.players.get(uid.text());
            if (uid != uids.front()) admitToClan(clan, member);
            const Value props = member.props;
            // Hands on the battles already in the member's own record, the founder's included.
            creditClan(world, member, props["battles_def_kills"].toInt(), props["battles_def_win"].toInt(),
                       props["battles_any_ombrl"].toInt());
        }
    }
}

// Small scores, so that one player can turn any of them.
void spreadInfluence(World& world) {
    const Value locations = world.config["__rt_zarvo_locs"];
    for (int corporation = 0; corporation < kCorporations; ++corporation) {
        for (std::size_t index = 0; index < locations.size(); ++index) {
            // `index` counts the skipped locations too, so the name keeps the location's place in
            // the whole list: if only 0 and 2 qualify, the counters end in "loc_0" and "loc_2".
            // Corporations are counted from 1 in these names.
            if (!locations[index].has("corps_pwrmul")) continue;
            addToLadderCounter(world, "claddr_locations",
                               fmt::format("corp_{}_loc_{}", corporation + 1, index),
                               world.random.integer(1, kMaxControlPoints));
        }
        for (const Value& building : world.config["_sworld_buildings_h"].items()) {
            if (building["prizes"].empty()) continue;
            addToLadderCounter(world, "bld" + building["_id"].toText(), corporationCode(corporation),
                               world.random.integer(1, kMaxBuildingScore));
        }
    }
    for (const Value& location : locations.items()) {
        const Player& winner = world.players.get(world.random.pick(simulatedUids(world)));
        // The score in this ladder is a time, here one hour ago.
        setLadderEntry(world, "locqueue_" + location["queue"].toText(), winner,
                       static_cast<double>(world.now() - zunTimeUtil::kSecondsPerHour), userTag(winner));
    }
}

// A player at level 5 earns 1 to 5 crystals. They are entered twice, as the player's own score in
// the ladder of the corporation and as an addition to that corporation's "total_k", so the total
// grows by what its players got.
void earnCrystals(World& world) {
    for (const std::string& uid : simulatedUids(world)) {
        const Player& player = world.players.get(uid);
        const std::string code = corporationCode(player.props["home_corporation"].toInt());
        const int crystals = world.random.integer(1, world.config.levelAt(player.experience));
        setLadderEntry(world, code, player, crystals, userTag(player));
        addToLadderCounter(world, code, "total_k", crystals);
    }
}

}  // namespace

Value simulation(const World& world) {
    return world.config["srv_simulated"];
}

std::vector<std::string> simulatedUids(const World& world) {
    std::vector<std::string> uids;
    for (const Value& plan : simulation(world)["players"].items()) uids.push_back(plan["uid"].text());
    return uids;
}

std::vector<std::string> onlineSimulatedUids(const World& world) {
    std::vector<std::string> uids = simulatedUids(world);
    // The smaller of the two sizes, so the list is only ever cut: of 12 players, "online" 4 keeps
    // the first four and 20 keeps all 12. Without the setting there is one.
    uids.resize(std::min<std::size_t>(uids.size(), simulation(world)["online"].intOr(1)));
    return uids;
}

// A line waits until every other line of its kind has been said, so that one chat screen, which holds a good
// many of them, never shows a line twice.
std::string phrase(World& world, std::string_view name, std::string_view nick) {
    const Value lines = simulation(world)["phrases"][name];
    const Value::List& texts = lines.items();
    if (texts.empty()) return "";
    // Remembers places in the list, not texts, so a change in the order of the texts changes which
    // of them are held back.
    const Value recent = world.documents.open("calendar", "simulated").ensureRecord("said").ensureList(name);
    const auto is_recent = [&recent](int index) {
        return std::ranges::any_of(recent.items(),
                                   [index](const Value& said) { return said.toInt() == index; });
    };
    std::vector<int> fresh;
    for (int index = 0; index < std::ssize(texts); ++index) {
        if (!is_recent(index)) fresh.push_back(index);
    }
    // As one text fewer than there are is remembered, one is normally fresh. None is when the list
    // has been shortened: with 0 to 3 remembered and three texts left, all are recent, and the
    // first is taken.
    const int chosen = fresh.empty() ? 0 : world.random.pick(fresh);
    recent.push(chosen);
    Value::List& kept = *recent.mutableItems();
    // With three texts, two are remembered: after 0, 1 and 2 the list is cut to 1 and 2, and 0
    // comes next. With a single text nothing is remembered, so it can be said each time.
    const std::ptrdiff_t remembered = std::ssize(texts) - 1;
    if (std::ssize(kept) > remembered) kept.erase(kept.begin(), kept.end() - remembered);
    return replaceAll(texts[chosen].text(), "{nick}", nick);
}

void populate(World& world) {
    for (const Value& plan : simulation(world)["players"].items()) {
        const std::string uid = plan["uid"].text();
        // Leaves existing records as they are, so that a start on an old database adds only
        // players who are new in the parameter.
        if (world.players.find(uid)) continue;
        Player& player = applySetup(world, uid,
                                    {
                                        .days_played = plan["days"].toInt(),
                                        .items = split(plan["items"].toText(), ","),
                                        .level = plan["level"].toInt(),
                                        .logins = plan["days"].toInt(),
                                        .name = plan["props"]["war_nick"].text(),
                                        .props = plan["props"],
                                    });
        player.simulated = true;
        player.url_ppic = plan["ppic"].text();
        // The votes go on the player's own board, with the player as their author.
        for (const Value& vote : plan["votes"].items())
            postToBoard(world, player, uid, Value::record({{"sysmsg", vote}}));
    }

    const Value history = world.documents.open("calendar", "simulated");
    // Clans and influence are made once for a database, after all the players exist. A player
    // added to the parameter later is created above but not put into a clan here.
    if (history.has("founded")) return;
    history.set("founded", world.now());
    foundClans(world);
    spreadInfluence(world);
}

// Runs every second, so each part first compares its mark in the calendar and does its work only
// when that has changed.
void keepTakingPart(World& world) {
    // The ladders' own calendar says when they have been emptied for the new day.
    const Value day = world.documents.open("calendar", "ladders")["day"];
    const Value history = world.documents.open("calendar", "simulated");
    // Without the mark the crystals would be added to the corporations' totals again every second.
    if (history["day"] != day) earnCrystals(world);
    history.set("day", day);

    const std::int64_t start = comingTournament(world).start;
    // A tournament is known by its start, so the players enter each one once.
    if (history["tournament"] == Value(start)) return;
    history.set("tournament", start);
    std::vector<std::string> uids = simulatedUids(world);
    // Shuffling before the cut makes the entrants a random choice without repeats. If there are
    // fewer than three players, all enter.
    world.random.shuffle(uids);
    uids.resize(std::min(uids.size(), kTournamentEntrants));
    for (const std::string& uid : uids) enterTournament(world, world.players.get(uid));
}

void installSimulatedPlayers(World& world) {
    // Without any players there would be nobody for startInitiative() to pick as an actor.
    if (!world.options.simulated_players || simulatedUids(world).empty()) return;
    populate(world);
    keepTakingPart(world);
    world.every(kMsPerSecond, keepTakingPart);

    for (const std::string& uid : onlineSimulatedUids(world)) appearInChat(world, world.players.get(uid), 0);
    // The listener holds a reference, so the world must outlive its chat's use of it.
    world.chat.listen([&world](const Value& message) { respond(world, message); });
    if (world.options.simulated_initiative) startInitiative(world);
}

}  // namespace apsis::server
