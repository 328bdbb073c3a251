// What simulated players do unasked. They do it only while a real player is online to see it.
#include <fmt/format.h>

#include "core/number_util.h"
#include "server/api/boards.h"
#include "server/api/ladders.h"
#include "server/sim/population.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kGiftLevel = 2;
constexpr int kDaysBetweenGifts = 1;
// A virus closes the shop, so newcomers are spared, and nobody gets one often.
constexpr int kVirusLevel = 5;
constexpr int kDaysBetweenViruses = 4;
constexpr int kMaxBuildingPoints = 3;
// The values of "inboy": idle, thrice so that most are, fighting, and looking for a battle in the first
// sector.
constexpr int kStates[] = {0, 0, 0, 1, -1};

// Whether it is time to do this for the player again; if so, notes that it is being done.
bool isDue(World& world, const Player& player, std::string_view deed, int min_level, int days_between) {
    const Value deeds = world.documents.open("deeds", player.uid);
    if (world.config.levelAt(player.experience) < min_level) return false;
    if (world.today() < deeds[deed].intOr(0) + days_between) return false;
    deeds.set(deed, world.today());
    return true;
}

void changeState(World& world, Player& actor, Player&) {
    appearInChat(world, actor, world.random.pick(kStates));
}

void makeSmallTalk(World& world, Player& actor, Player&) {
    world.chat.say(actor, phrase(world, "small_talk"));
}

void sendGift(World& world, Player& actor, Player& witness) {
    const Value gifts = simulation(world)["gifts"];
    if (gifts.empty() || !isDue(world, witness, "gift", kGiftLevel, kDaysBetweenGifts)) return;
    const int gift = world.random.pick(gifts.items()).toInt();
    if (deliverGift(witness, actor.uid, gift, userTag(actor) + phrase(world, "gift"))) {
        world.chat.say(actor, phrase(world, "gift_sent", witness.nick()));
    }
}

void workOnBuilding(World& world, Player& actor, Player&) {
    Value::List buildings = world.config["_sworld_buildings_h"].items();
    std::erase_if(buildings,
                  [](const Value& each) { return each["prizes"].empty() || each["actions"].empty(); });
    if (buildings.empty()) return;

    const Value building = world.random.pick(buildings);
    const std::string id = building["_id"].toText();
    addToLadderCounter(world, "bld" + id, corporationCode(actor.props["home_corporation"].toInt()),
                       world.random.integer(1, kMaxBuildingPoints));
    const std::string flags = fmt::format("sys btl[def] bld_id[{}] act_id[{}] user_ppic[{}]", id,
                                          building["actions"][0].toText(), actor.picture());
    world.chat.say(actor, phrase(world, "building", building["title"].text()), flags, true);
}

void plantVirus(World& world, Player& actor, Player& witness) {
    if (!isDue(world, witness, "virus", kVirusLevel, kDaysBetweenViruses)) return;
    // Clients write a checksum into the marker but never read it.
    const std::string marker = fmt::format("bug0|cid0|crc{}", zunNumberUtil::crc16(witness.uid + actor.uid));
    postToBoard(world, witness, actor.uid,
                Value::record({{"by_nick", actor.nick()}, {"by_pic", actor.picture()}, {"sysmsg", marker}}));
}

struct Habit {
    int period_seconds;
    void (*act)(World&, Player& actor, Player& witness);
};

constexpr Habit kHabits[] = {
    {17, changeState}, {140, makeSmallTalk}, {110, workOnBuilding}, {200, sendGift}, {900, plantVirus},
};

}  // namespace

void startInitiative(World& world) {
    for (const Habit& habit : kHabits) {
        world.every(habit.period_seconds * kMsPerSecond, [act = habit.act](World& world) {
            const std::vector<std::string> witnesses = world.chat.realUids();
            if (witnesses.empty()) return;
            Player& actor = world.players.get(world.random.pick(onlineSimulatedUids(world)));
            act(world, actor, world.players.get(world.random.pick(witnesses)));
        });
    }
}

}  // namespace apsis::server
