/*
 * Turns a lineup and a queue's rules into the setup from which a battle is built. Players,
 * simulated players and bots each have their own builder, and all three go through inCapsule with
 * abilities copied from the catalogue. One generator, seeded by the rules or else by the world,
 * draws the bots and items and finally the battle's own seed. The order of these draws is
 * therefore part of what a fixed seed reproduces.
 */
#include "server/battle/roster.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "server/api/ladders.h"
#include "server/api/users.h"
#include "server/battle/rules.h"
#include "server/battle/sim/boosts.h"
#include "server/world.h"

namespace apsis::server {
namespace {

// The client works out its own bonuses. These are above anything that the catalogue can give.
constexpr int kMostExtraHealth = 100;
constexpr int kMostSkill = 60;
constexpr int kMostExtraShots = 30;

constexpr int kDefaultCapsule = 200;
constexpr int kBotNumbers = 999'999;

// A Value is a handle to shared data, and callers write into what they get here. Without the copy,
// one fighter's bonuses would stay in the catalogue for everybody.
Value abilitiesOf(const World& world, int capsule_id) {
    return world.config.artikul(capsule_id)["ability"].valueOr(Value::record()).shallowCopy();
}

// "meh_krit=12,meh_hset=repair"
Value readPairs(std::string_view text) {
    const Value pairs = Value::record();
    for (const std::string& entry : split(text, ",")) {
        const std::vector<std::string> sides = split(entry, "=");
        // An entry that does not split into exactly two sides is skipped.
        if (sides.size() == 2) pairs.set(sides[0], sides[1]);
    }
    return pairs;
}

// Changes `abilities` in place. The bonuses are the client's word, so each is held between 0 and
// its limit: a health bonus of 250 adds 100, and one of -5 adds nothing.
void addBonuses(const Value& abilities, const Value& bonuses) {
    const auto bonus = [&](const std::string& key, int most) {
        return std::clamp(bonuses[key].intOr(0), 0, most);
    };
    abilities.set("health", abilities["health"].intOr(0) + bonus("meh_health", kMostExtraHealth));
    // These include the capsule's own.
    for (const std::string skill : {"krit", "uvor"}) {
        // The larger one and not the sum, or the capsule's share would count twice: 20 from the
        // capsule and 25 from the client give 25.
        abilities.set(skill, std::max(abilities[skill].intOr(0), bonus("meh_" + skill, kMostSkill)));
    }
    // Counts are read from this copy, so naming a weapon twice does not add up: with 2 shots of
    // its own, two entries of 30 each leave 32 and not 62.
    const Value own = abilities.shallowCopy();
    // Numbers start at 1, and the first gap ends the list.
    for (int number = 1; bonuses.has(fmt::format("meh_weapname{}", number)); ++number) {
        const std::string name = bonuses[fmt::format("meh_weapname{}", number)].text();
        const int had = own[name].intOr(0);
        // Adding to kUnlimited would turn it into an ordinary count. Names that are no weapon are
        // passed over.
        if (findWeapon(name) && had != kUnlimited)
            abilities.set(name, had + bonus(fmt::format("meh_weapvalu{}", number), kMostExtraShots));
    }
}

// The card begins with what every kind of fighter shares; introduce and the builders add the rest.
// Effects that readBoost does not know are dropped.
Fighter inCapsule(const std::string& id, int capsule_id, const Value& abilities, const Value& boosts) {
    Fighter fighter(id, abilities);
    fighter.card = Value::record({{"channel", id}, {"rt_cdata_obj", Value::record({{"_id", capsule_id}})}});
    for (const Value& effect : boosts.items()) {
        if (const auto boost = readBoost(effect)) fighter.boosts.push_back(*boost);
    }
    return fighter;
}

void introduce(Fighter& fighter, const Player& player, const std::string& client_meta) {
    fighter.card.set("client_meta", client_meta);
    fighter.card.set("fname", player.first_name);
    fighter.card.set("lname", player.last_name);
    fighter.card.set("ppic", player.picture());
}

// The queue's changes are applied after the client's bonuses, so the rules have the last word on a
// player's abilities.
Fighter fighterOfTicket(World& world, const Ticket& ticket, const Value& rules) {
    const Value bonuses = readPairs(ticket.abils);
    const Value abilities = abilitiesOf(world, ticket.capsule_id);
    addBonuses(abilities, bonuses);
    applyChanges(abilities, rules["player_abils"]);

    Fighter fighter = inCapsule(ticket.channel, ticket.capsule_id, abilities, rules["player_effects"]);
    introduce(fighter, world.players.get(ticket.uid), ticket.client_meta);
    fighter.side = ticket.side;
    fighter.pistol_only = rules["pistol_only"].truthy();
    fighter.emergency_help = boostOfHelpSet(bonuses["meh_hset"].text());
    return fighter;
}

// Takes capsule and introduction from a stored player but is steered by a pilot. The queue's
// "player_abils" and "player_effects" are not applied to it.
Fighter fighterOfSimulated(World& world, const Player& player, const Value& rules) {
    const int capsule_id = player.props["ui_capartkid"].intOr(kDefaultCapsule);
    Fighter fighter = inCapsule(world.channelOf(player), capsule_id, abilitiesOf(world, capsule_id), {});
    introduce(fighter, player,
              fmt::format("lvl[{}];winir[{}];refid[{}];host[{}];nick[[{}]];",
                          world.config.levelAt(player.experience), player.props["battles_inrow"].intOr(0),
                          player.uid, player.host_id, player.nick()));
    fighter.pilot = Pilot{.skill = rules["skill"].numberOr(0)};
    return fighter;
}

// Without "shuffle" the kinds take turns: with three of them, bots 0 to 3 get kinds 0, 1, 2 and 0.
// Counting at least one kind keeps the remainder from dividing by zero when none is listed.
Fighter botFighter(World& world, Random& random, const Value& rules, int number) {
    const Value bots = rules["bots"];
    const int kinds = std::max(1, static_cast<int>(bots.size()));
    const Value bot = bots[rules["shuffle"].truthy() ? random.integer(0, kinds - 1) : number % kinds];
    const int capsule_id = bot["capsule"].intOr(kDefaultCapsule);
    const Value abilities = abilitiesOf(world, capsule_id);
    applyChanges(abilities, bot["abils"]);

    Fighter fighter = inCapsule(botId(random, number), capsule_id, abilities, bot["effects"]);
    fighter.card.set("client_meta", "");
    fighter.side = rules["sides"].truthy() ? random.integer(1, kCorporations) : 0;
    fighter.emergency_help = boostOfHelpSet(bot["help"].text());
    fighter.pilot = Pilot{.skill = bot["skill"].numberOr(rules["skill"].numberOr(0))};
    // Each planned move is [weapon, angle, force]. A missing angle means straight up, a missing
    // force means 1.
    for (const Value& move : bot["plan"].items()) {
        fighter.pilot->plan.push_back({move[0].text(), move[1].numberOr(kPi / 2), move[2].numberOr(1)});
    }
    return fighter;
}

std::vector<std::string> drawItems(Random& random, const Value& kinds, int count) {
    std::vector<std::string> references;
    // Draws with repetition, so one reference can turn up several times.
    for (int i = 0; i < count && !kinds.empty(); ++i) references.push_back(random.pick(kinds.items()).text());
    return references;
}

}  // namespace

BattleSetup setUpBattle(World& world, const Lineup& lineup, const Value& rules) {
    Random random(rules.has("seed") ? toUint(rules["seed"].toNumber()) : world.random.nextBits());
    std::vector<Fighter> fighters;
    for (const Ticket& ticket : lineup.tickets) fighters.push_back(fighterOfTicket(world, ticket, rules));
    for (const std::string& uid : lineup.simulated_uids) {
        fighters.push_back(fighterOfSimulated(world, world.players.get(uid), rules));
    }
    // At least two fighters, whatever "seats" says. One ticket and four seats bring bots 0, 1 and
    // 2; a lineup larger than "seats" is kept whole.
    for (int number = 0; std::ssize(fighters) < std::max(2, rules["seats"].intOr(0)); ++number) {
        fighters.push_back(botFighter(world, random, rules, number));
    }
    // Braced initialisers run from top to bottom, so bonuses are drawn before crystals and the
    // seed comes last. Reordering them would change the battles of a fixed seed.
    return {
        .blocks = drawField(world, rules),
        .bonuses = drawItems(random, rules["bonus_items"], rules["bonuses"].intOr(0)),
        .crystals = drawItems(random, rules["crystal_items"], rules["crystals"].intOr(0)),
        .fighters = std::move(fighters),
        .random_places = rules["shuffle"].truthy(),
        .seed = random.nextBits(),
        .turn_limit = rules["turn_limit"].toInt(),
    };
}

// Clients make a bot's name of its id.
std::string botId(Random& random, int number) {
    return fmt::format("#bot#{}_{}", number, random.integer(0, kBotNumbers));
}

}  // namespace apsis::server
