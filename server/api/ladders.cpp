/*
 * Keeps each ladder as a document with "entries", sorted from the highest value down, and a record
 * of "counters". Players write through commands that first count a new ladder against their share.
 * The corporations' ladders also follow the calendar: a check at start and then once a second
 * closes the day when the date has moved on, which hands out prizes and empties the entries, and
 * clears the counters when the week has changed.
 */
#include "server/api/ladders.h"

#include <algorithm>

#include "server/api/boards.h"
#include "server/api/goods.h"
#include "server/api/store_shares.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::size_t kLadderLength = 100;
constexpr std::size_t kMaxCounters = 200;
// Far below 2^53, so whole numbers up to this bound stay exact in a double.
constexpr double kMaxCounter = 1e12;
constexpr int kMaxEntryLength = 2000;
// Day 0 was a Thursday, three days into a week that begins on Monday.
constexpr int kWeekdayOfDayZero = 3;
constexpr int kDaysPerWeek = 7;

Value openLadder(World& world, std::string_view code) {
    return world.documents.open("ladder", code);
}

// The ladder that the sender writes to, counted against its share when the sender opens it.
std::string openedLadder(Call& call) {
    std::string code = storeName(call, "ladder_code");
    // This has to come before the first write, after which the ladder is no longer empty and would
    // not be charged.
    if (openLadder(call.world, code).empty()) chargeOpening(call, "ladders", code, kPlayerLadders);
    return code;
}

Value getLadder(Call& call) {
    const Value ladder = openLadder(call.world, call.name("ladder_code"));
    return Value::record({
        {"data", ladder["entries"].valueOr(Value::list())},
        {"data2", ladder["counters"].valueOr(Value::record())},
    });
}

Value tapLadder(Call& call) {
    std::string text = call.text("ladder_inf", kMaxEntryLength);
    requireOwnTag(call.player, text);
    // The ratings read a name from the first tag anywhere in the text.
    if (text.find('<') != std::string::npos) text = withSenderTag(call.player, text);
    const std::string code = openedLadder(call);
    setLadderEntry(call.world, code, call.player, call.number("ladder_value"), text);
    return {};
}

// A corporation's entries are the crystals of one day. Its best earners get a prize and the mark of honour.
void closeCorporationDay(World& world, const std::string& code) {
    const Value ladder = openLadder(world, code);
    const Value prizes = world.config["srv_ladder_prizes"];
    // Entries are sorted, so an entry's index is its rank and picks its prize. Three prizes and
    // two entries make two awards.
    for (std::size_t place = 0; place < std::min(prizes.size(), ladder["entries"].size()); ++place) {
        const Value entry = ladder["entries"][place];
        Player& winner = world.players.get(entry["uid"].text());
        grant(world, winner, prizes[place].text());
        winner.dats.set("pochet_ttl", world.today());
        postToBoard(
            world, winner, kLadderNotice,
            Value::record({{"artk_idd", prizes[place]}, {"ladder_id", code}, {"ladder_val", entry["val"]}}));
    }
    // Without this the same entries would win again at the next close. The counters stay, as they
    // run for a week.
    ladder.erase("entries");
}

void followCalendar(World& world) {
    // Day 3, a Sunday, gives 6 / 7 = 0, and day 4, a Monday, gives 7 / 7 = 1.
    const auto week_of = [](int day) { return (day + kWeekdayOfDayZero) / kDaysPerWeek; };
    const Value calendar = world.documents.open("calendar", "ladders");
    // On the first run no day is stored, so today is taken and nothing closes.
    const int last_day = calendar["day"].intOr(world.today());
    // The stored day never goes back, so a clock set backwards cannot close a day twice.
    calendar.set("day", std::max(last_day, world.today()));
    if (world.today() <= last_day) return;

    for (int index = 0; index < kCorporations; ++index) {
        closeCorporationDay(world, corporationCode(index));
        // Comparing weeks, not looking for a Monday, still clears the counters when no check ran
        // on that day.
        if (week_of(world.today()) != week_of(last_day))
            openLadder(world, corporationCode(index)).erase("counters");
    }
}

}  // namespace

std::string corporationCode(int index) {
    return "corp" + std::to_string(index + 1);
}

void setLadderEntry(World& world, std::string_view code, const Player& player, double value,
                    const std::string& text) {
    Value::List& entries = *openLadder(world, code).ensureList("entries").mutableItems();
    // The old entry goes even if its value was higher, so a player has one entry at most.
    std::erase_if(entries, [&](const Value& entry) { return entry["uid"].text() == player.uid; });
    // The first strictly lower value marks the place, so a tie ranks behind earlier entries: 40
    // put into 50, 40, 30 lands just before 30.
    const auto place =
        std::ranges::find_if(entries, [&](const Value& entry) { return entry["val"].toNumber() < value; });
    entries.insert(
        place, Value::record({{"uid", player.uid}, {"anystr", text}, {"val", value}, {"ts", world.now()}}));
    // A call adds one entry, so removing one is enough; it may be the new one.
    if (entries.size() > kLadderLength) entries.pop_back();
}

void addToLadderCounter(World& world, std::string_view code, std::string_view counter, double amount) {
    const Value counters = openLadder(world, code).ensureRecord("counters");
    counters.set(counter, std::clamp(counters[counter].numberOr(0) + amount, -kMaxCounter, kMaxCounter));
    // Checked after the write, so a full ladder still takes changes to its existing counters.
    // Refusing a new one relies on the caller's transaction to undo it.
    require(counters.size() <= kMaxCounters, ErrorCode::kMalformed, "too many counters");
}

void installLadders(World& world) {
    world.commands["ladder_get"] = getLadder;
    world.commands["ladder_tap"] = tapLadder;
    world.commands["ladder_inccounter"] = [](Call& call) {
        const std::string code = openedLadder(call);
        addToLadderCounter(call.world, code, storeName(call, "counter_id"), call.number("counter_incval"));
        return Value();
    };
    followCalendar(world);
    world.every(kMsPerSecond, followCalendar);
}

}  // namespace apsis::server
