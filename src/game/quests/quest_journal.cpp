/*
 * Turns game events into progress on the quests taken, and judges that progress. Taking a quest
 * writes an entry with a zeroed counter for each dotted target key; events then change only fields
 * that an entry already has, and the target is tested against the entry. Functions that change the
 * journal read it, edit the entries and store it again, so a change made without that last step is
 * not saved by itself.
 */
#include "game/quests/quest_journal.h"

#include "base/random.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/mixins.h"
#include "core/object_util.h"
#include "data/game_db.h"
#include "game/quests/game_quests.h"

namespace apsis {
namespace {

constexpr char kJournalProp[] = "quests_active";
// Ids of quests taken, newest first, each followed by a comma.
constexpr char kRecentIdsProp[] = "quests_tkn";
constexpr int kRecentIdsLength = 100;

Value journal() {
    return GameDBv3::getUserSrvPropA(nullptr, kJournalProp);
}

void storeJournal(const Value& entries) {
    GameDBv3::setUserSrvPropA(nullptr, kJournalProp, entries);
}

Value definitions() {
    return GameDBv3::getUserGameParamA(nullptr, "_quests");
}

// Compared as text, so that an id held as a number matches the same id held as a string.
bool haveSameId(const Value& a, const Value& b) {
    return a.toText() == b.toText();
}

Value definitionOf(const Value& id) {
    for (const Value& definition : definitions().items()) {
        if (haveSameId(definition["_id"], id)) return definition;
    }
    return {};
}

void sendStat(const Value& id, const std::string& what) {
    zunMixins::STAT_HIT({.manual = true, .page = zunConfigs::GA_PATHS.QUESTS + id.toText() + what});
}

// A mark in first place does not count: "*" alone would be an empty prefix that matches every
// field, and a clause starting with "." would name an empty counter.
bool holdsPastStart(std::string_view key, char mark) {
    const std::size_t position = key.find(mark);
    return position != std::string_view::npos && position > 0;
}

// "win*" gives every field that starts with "win". A plain key gives itself only if the entry has
// it, so an event never adds a counter to a quest that does not use it.
std::vector<std::string> countersNamedBy(const std::string& key, const Value& entry) {
    if (!holdsPastStart(key, '*')) return entry[key].isNil() ? std::vector<std::string>() : std::vector{key};
    const std::string prefix = replaceAll(key, "*", "");
    std::vector<std::string> names = entry.keys();
    std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
    return names;
}

enum class Counting { kAdd, kSet };

// Whether the event named any of the entry's counters, changed or not.
bool countInto(const Value& entry, const Value& event, Counting counting) {
    bool counted = false;
    for (const auto& [key, amount] : event.entries()) {
        for (const std::string& name : countersNamedBy(key, entry)) {
            // For a counter at 3 and an amount of 2, adding gives 5 and setting gives 2.
            entry.set(name, amount.numberOr(0) + (counting == Counting::kAdd ? entry[name].numberOr(0) : 0));
            counted = true;
        }
    }
    return counted;
}

// The counter's name is the part of the target's key before the first dot: "wins.x" needs "wins".
// Existing counts are kept, so this can be repeated on an entry in progress.
void createCounters(const Value& definition, const Value& entry) {
    for (const std::string& clause : definition["target"].keys()) {
        if (!holdsPastStart(clause, '.')) continue;
        const std::string name = clause.substr(0, clause.find('.'));
        if (entry[name].isNil()) entry.set(name, 0);
    }
}

// Missing when the player is eligible for none.
Value drawQuestId(const std::string& recent_ids) {
    const Value player = GameDBv3::updateDefaultDsq();
    Value::List eligible;
    for (const Value& definition : definitions().items()) {
        if (zunObjectUtil::testIfDsqValidForAllClause(player, definition["enabled.dsq"]))
            eligible.push_back(definition["_id"]);
    }
    if (eligible.empty()) {
        zunMixins::LOG("takeNewQuest: failed, selectByDsq=0");
        return {};
    }

    zunMixins::LOG("takeNewQuest: qq prepared, qq len=" + std::to_string(eligible.size()));
    // After the shuffle, the first id not taken lately is a random choice among those.
    sharedRandom().shuffle(eligible);
    for (const Value& id : eligible) {
        if (!contains(recent_ids, id.toText() + ",")) return id;
    }
    // All eligible quests were taken lately, so one is repeated rather than none given.
    return eligible.front();
}

// The limit applies to the old list before the new id goes in front, so the result can be longer
// than the limit by that id, its comma and the dots. The oldest ids are the ones cut off.
std::string withNewestId(const std::string& recent_ids, const Value& id) {
    const bool is_cut = length16(recent_ids) > kRecentIdsLength;
    return id.toText() + "," + substr16(recent_ids, 0, kRecentIdsLength) + (is_cut ? "..." : "");
}

}  // namespace

void QuestJournal::submitQuestEvent(const Value& data_add, const Value& data_set) {
    if (data_add.isNil() && data_set.isNil()) return;
    zunMixins::WARN("submitQuestEvent", data_add);

    const Value entries = journal();
    bool any_counted = false;
    for (const Value& entry : entries.items()) {
        // Both calls must run, so they are not joined in one condition. Setting comes second and
        // wins for a counter named in both.
        const bool added = countInto(entry, data_add, Counting::kAdd);
        const bool set = countInto(entry, data_set, Counting::kSet);
        if (!added && !set) continue;
        // Starts the time limit at the first counted event; later events leave it alone.
        if (entry["sts"].isNil()) entry.set("sts", GameDBv3::getUserServerTs());
        any_counted = true;
    }
    if (!any_counted) return;
    storeJournal(entries);
    // Must follow the store, since the marks are judged from the journal as read again.
    GameQuests::UpdateQQInfo(GameDBv3::getCurrentUser());
}

// A given id skips the eligibility test and the list of recent quests, but is still added to that
// list. False means that no quest was eligible or that the id has no definition; nothing is stored
// then.
bool QuestJournal::takeNewQuest(const Value& quest_id) {
    const std::string recent_ids = GameDBv3::getUserSrvPropS(nullptr, kRecentIdsProp);
    const Value wanted = quest_id.isNil() ? drawQuestId(recent_ids) : quest_id;
    const Value definition = wanted.isNil() ? Value() : definitionOf(wanted);
    if (definition.isNil()) return false;

    const Value id = definition["_id"];
    const Value::List prizes = definition["prize"].items();
    // The prize is drawn now and kept in the entry, so the one shown on the card is the one paid
    // out. Without prizes it is null.
    const Value entry =
        Value::record({{"_id", id},
                       {"cts", GameDBv3::getUserServerTs()},
                       {"prize", prizes.empty() ? Value(nullptr) : sharedRandom().pick(prizes)}});
    createCounters(definition, entry);
    zunMixins::LOG("takeNewQuest: added quest", id);

    const Value entries = journal();
    entries.push(entry);
    storeJournal(entries);
    GameDBv3::setUserSrvPropS(nullptr, kRecentIdsProp, withNewestId(recent_ids, id));
    sendStat(id, "_taken");
    return true;
}

// A quest whose definition is gone counts as failed. The counters are created before the target is
// tested, so a target added to the definition later starts from 0.
QuestJournal::State QuestJournal::getQuestJournalState(const Value& q_defn, const Value& q_journal) {
    if (q_defn.isNil()) return QUESTSTATE_DONE_FAIL;
    createCounters(q_defn, q_journal);
    // Exactly 0 seconds left is still in time, and a quest without a limit is treated the same
    // way.
    if (secondsLeft(q_defn, q_journal).value_or(0) < 0) return QUESTSTATE_DONE_FAIL;

    DsqContext clauses;
    zunObjectUtil::testIfDsqValidForAllClause(q_journal, q_defn["target"], &clauses);
    // Judged by comparing the counts gathered in `clauses`; the call's own result is not used.
    return clauses.passed_conditions == clauses.checked_conditions ? QUESTSTATE_DONE_SUCCESS
                                                                   : QUESTSTATE_INPROGRESS;
}

std::vector<QuestJournal::QuestView> QuestJournal::getUserActiveQuests(bool update_quests_state) {
    std::vector<QuestView> quests;
    for (const Value& entry : journal().items()) {
        const Value definition = definitionOf(entry["_id"]);
        // The entry is only passed over here and stays in the journal.
        if (definition.isNil()) continue;
        const State state =
            update_quests_state ? getQuestJournalState(definition, entry) : QUESTSTATE_INPROGRESS;
        quests.push_back({state, entry, definition});
    }
    return quests;
}

// Negative once overdue. With a limit of 7200 seconds and `sts` 1000, a clock of 5000 leaves 3200.
// Before the first counted event `sts` is missing, and the whole limit is left.
std::optional<double> QuestJournal::secondsLeft(const Value& q_defn, const Value& q_journal) {
    const double limit = q_defn["hourslimit"].numberOr(0) * GameDBv3::TIMEOUT_HR2SEC;
    if (limit <= 0) return std::nullopt;
    const double now = GameDBv3::getUserServerTs();
    return limit - (now - q_journal["sts"].numberOr(now));
}

// The id alone is not enough, since a quest can be taken again; `cts`, the time of taking, tells
// the entries apart. Callers use the result to avoid acting twice on one quest.
bool QuestJournal::removeEntry(const QuestView& quest, State reason) {
    const Value entries = journal();
    const auto is_this = [&](const Value& entry) {
        return haveSameId(entry["_id"], quest.journal["_id"]) && entry["cts"] == quest.journal["cts"];
    };
    if (std::erase_if(*entries.mutableItems(), is_this) == 0) return false;
    // The number is the enum's value, such as "_fin2" for success, so reordering `State` would
    // change the names in the statistics.
    sendStat(quest.journal["_id"], "_fin" + std::to_string(reason));
    storeJournal(entries);
    return true;
}

}  // namespace apsis
