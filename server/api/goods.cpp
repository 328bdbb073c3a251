/*
 * Turns a textual item reference into a catalogue entry with one chosen profile, and applies that
 * profile to a player. Purchases and prizes both run through Delivery::tap, which adds the item,
 * settles the price and then applies effects and nested bundles. An owned item is removed first
 * and then goes straight to settle and applyExtras. The player is changed in place as the steps
 * run, so a refusal can come after some of the changes, and callers need a transaction that undoes
 * them.
 */
#include "server/api/goods.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/text.h"
#include "core/time_util.h"
#include "data/item_reference.h"
#include "server/api/users.h"
#include "server/world.h"

namespace apsis::server {
namespace {

// Below the largest 32-bit int, about 2.147e9, so a clamped balance fits its field.
constexpr double kMaxBalance = 1e9;
// Limits each count, and is also the room for an entry that has no "max_count" of its own.
constexpr int kMaxCount = 1'000'000;
// Bundles may hold bundles; one that holds itself must not hang the server.
constexpr int kMaxBundleDepth = 4;

// An entry with the profile and multiplier that a reference has chosen.
struct Deal {
    Value entry;
    std::string profile_name;
    Value profile;
    double multiplier = 1;

    // As on the client, the multiplier's fractions are dropped before anything is counted.
    double amount(std::string_view key) const { return std::trunc(profile[key].numberOr(0) * multiplier); }
};

// The first "buy" or "apply" is chosen unless a profile has a "primary" of 1; of several such
// profiles the last wins. With neither, the name stays empty.
std::string defaultProfile(const Value& profiles) {
    std::string chosen;
    for (const auto& [name, profile] : profiles.entries()) {
        const bool is_usual = chosen.empty() && (name == "buy" || name == "apply");
        if (is_usual || profile["primary"].numberOr(0) == 1) chosen = name;
    }
    return chosen;
}

Deal findDeal(const World& world, int artikul_id, const ItemReference& reference) {
    const Value entry = world.config.artikul(artikul_id);
    require(entry.isRecord(), ErrorCode::kNotFound, "no such catalogue entry");
    // A negative multiplier would turn a price into a gift, because charge gives negative amounts.
    require(std::isfinite(reference.mul) && reference.mul >= 0, ErrorCode::kMalformed, "bad multiplier");
    const Value profiles = entry["profiles"];
    const std::string name =
        profiles.has(reference.profile_id) ? reference.profile_id : defaultProfile(profiles);
    return {entry, name, profiles[name], reference.mul};
}

// Takes a double so that a product of counts is checked before it becomes an int and could
// overflow.
int checkedCount(double count) {
    require(count >= 1 && count <= kMaxCount, ErrorCode::kMalformed, "bad count");
    return toInt(count);
}

// These profiles take an item that the player has, so they make no sense for the catalogue.
bool consumes(std::string_view profile_name) {
    return profile_name == "use" || profile_name == "del" || profile_name.starts_with("sell");
}

bool givesItem(const Deal& deal) {
    // An explicit "item" decides. Without it, a "buy" gives the item unless it has a "batch", and
    // a name that starts with "apply" does not.
    return deal.profile["item"].boolOr(!deal.profile_name.starts_with("apply") && !deal.profile.has("batch"));
}

void addBounded(int& field, double amount) {
    // The sum is a double, so it cannot overflow int; whatever goes past either bound is lost.
    field = toInt(std::clamp(field + amount, 0.0, kMaxBalance));
}

void startEffect(const World& world, Player& player, const Deal& deal, int count) {
    const std::string name = deal.profile["effect"].textOr();
    if (name.empty()) return;
    const std::string source = deal.entry["_id"].toText();
    const auto now = static_cast<double>(world.now());

    // More of the same prolongs the effect; another item's starts it anew.
    const Value running = player.effects[name];
    const double start = running[1].text() == source ? std::max(now, running[0].numberOr(0)) : now;
    // With "hours" at 2 and a count of 3, the effect ends six hours after start.
    const double end =
        start + std::round(deal.profile["hours"].numberOr(0) * zunTimeUtil::kSecondsPerHour) * count;
    player.effects.set(name, Value::list({std::min<double>(end, std::numeric_limits<int>::max()), source}));
}

// What one tap does to a player, bundles within bundles included.
class Delivery {
public:
    Delivery(World& world, Player& player) : world_(world), player_(player) {}

    void tap(std::string_view text, int times, bool free, int depth = 0) {
        // The outermost tap has depth 0, so bundles may nest four levels below it.
        require(depth <= kMaxBundleDepth, ErrorCode::kInternal, "a bundle holds itself");
        const ItemReference reference = ItemReference::split(text);
        const Deal deal = findDeal(world_, reference.object_id, reference);
        require(free || deal.profile.isRecord(), ErrorCode::kNotFound, "no such profile");
        require(!consumes(deal.profile_name), ErrorCode::kForbidden, "this profile needs an owned item");

        const int pack = std::max(1, deal.profile["cnt"].intOr(1));
        // A reference for 2 with a "cnt" of 5, tapped 3 times, makes 30.
        const int count = checkedCount(1.0 * checkedCount(reference.count) * pack * checkedCount(times));
        const bool costs = !free && (deal.amount("mgame") > 0 || deal.amount("mreal") > 0);
        if (givesItem(deal)) {
            // A prize that does not fit is lost, but nobody pays for nothing. Buying a timed item again
            // buys the time.
            const bool fits = roomFor(player_, deal.entry) >= count || deal.profile.has("effect");
            require(fits || !costs, ErrorCode::kForbidden, "no room for that many");
            stacks.push_back(addItems(world_, player_, deal.entry, count));
        }
        settle(deal, times, free);
        applyExtras(deal, count, depth);
    }

    // A negative price is money given. A prize keeps that gift but drops a positive price: an
    // "mgame" of -50 settled twice adds 100, while one of 50 costs a prize nothing.
    void settle(const Deal& deal, int times, bool free) {
        const auto price = [&](std::string_view key) {
            return (free ? std::min(0.0, deal.amount(key)) : deal.amount(key)) * times;
        };
        charge(player_, price("mgame"), price("mreal"));
        // Only "mexp" follows the reference's multiplier; "exp" and "energy" do not.
        addBounded(player_.experience, (deal.profile["exp"].numberOr(0) + deal.amount("mexp")) * times);
        addBounded(player_.energy, deal.profile["energy"].numberOr(0) * times);
    }

    void applyExtras(const Deal& deal, int count, int depth) {
        startEffect(world_, player_, deal, count);
        applyChanges(player_.dats, deal.profile["dats"]);
        if (const Value effect = deal.profile["rt_effect"]; effect.isList()) {
            // There is a single slot, so a later tap replaces an effect that is still waiting.
            player_.dats.set(kTappedBattleEffect,
                             Value::record({{"effect", effect}, {"item", deal.entry["_id"]}}));
        }
        // The parts are free, since the bundle's own price has been settled by now. A count of 3
        // with the part "2x17" gives 6 of entry 17 if its "cnt" is 1.
        for (const Value& part : deal.profile["batch"].items()) tap(part.toText(), count, true, depth + 1);
    }

    // Nested bundles add their ids here too, so an id can appear more than once.
    std::vector<int> stacks;

private:
    World& world_;
    Player& player_;
};

}  // namespace

void charge(Player& player, double game_money, double crystals) {
    // Both balances are checked before either changes, so a refusal here takes nothing.
    require(game_money <= player.money_game && crystals <= player.money_real, ErrorCode::kNoMoney,
            "not enough money");
    addBounded(player.money_game, -game_money);
    addBounded(player.money_real, -crystals);
}

std::vector<int> tapArtikul(World& world, Player& player, std::string_view reference, int times) {
    Delivery delivery(world, player);
    delivery.tap(reference, times, false);
    return delivery.stacks;
}

std::vector<int> grant(World& world, Player& player, std::string_view reference) {
    Delivery delivery(world, player);
    delivery.tap(reference, 1, true);
    return delivery.stacks;
}

void tapArtifact(World& world, Player& player, std::string_view text, int times) {
    const ItemReference reference = ItemReference::split(text);
    const int count = checkedCount(1.0 * checkedCount(reference.count) * checkedCount(times));
    // The reference's number is a stack's id here, not a catalogue id as in Delivery::tap.
    const OwnedItem* item = player.item(reference.object_id);

    // Anything can be thrown away, and what is gone already need not be: a battle and its client may
    // both ask.
    if (reference.profile_id == "del") {
        if (item) removeItems(player, item->id, std::min(count, item->count));
        return;
    }

    require(item, ErrorCode::kNotFound, "no such item");
    const Deal deal = findDeal(world, item->artikul_id, reference);
    require(deal.profile.isRecord(), ErrorCode::kNotFound, "no such profile");
    // This can erase the stack and shift the others, so `item` must not be used below; the deal
    // was looked up before for that reason.
    removeItems(player, item->id, count);
    Delivery delivery(world, player);
    delivery.settle(deal, count, false);
    delivery.applyExtras(deal, count, 0);
}

int roomFor(const Player& player, const Value& entry) {
    // A limit of 5 with 7 already held leaves room for 0, not -2.
    const int limit = entry["max_count"].intOr(0);
    return std::max(0, (limit > 0 ? limit : kMaxCount) - player.countOf(entry["_id"].toInt()));
}

int addItems(World& world, Player& player, const Value& entry, int count) {
    const int artikul_id = entry["_id"].toInt();
    const std::string group = entry["uniqness"].textOr();
    std::erase_if(player.items, [&](const OwnedItem& other) {
        return !group.empty() && other.artikul_id != artikul_id &&
               world.config.artikul(other.artikul_id)["uniqness"].text() == group;
    });

    const int added = std::min(count, roomFor(player, entry));
    if (!player.stackOf(artikul_id)) player.items.push_back({++player.last_item_id, artikul_id, 0});
    // Looked up only now, because push_back can move the items and leave an earlier reference
    // dangling.
    OwnedItem& stack = *player.stackOf(artikul_id);
    stack.count += added;
    return stack.id;
}

void removeItems(Player& player, int item_id, int count) {
    OwnedItem* item = player.item(item_id);
    require(item && item->count >= count, ErrorCode::kNotFound, "not that many items");
    item->count -= count;
    std::erase_if(player.items, [](const OwnedItem& each) { return each.count == 0; });
}

}  // namespace apsis::server
