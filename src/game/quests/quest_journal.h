// The quests that the player has taken and how far they are. The journal is the server prop "quests_active",
// and the definitions are the game parameter "_quests"; nothing else is remembered. Part of `GameQuests`.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/value.h"

namespace apsis {

class QuestJournal {
public:
    // Never stored: a state is judged from the entry, its definition and the clock.
    enum State {
        QUESTSTATE_INACTIVE,
        QUESTSTATE_INPROGRESS,
        QUESTSTATE_DONE_SUCCESS,
        QUESTSTATE_DONE_FAIL,
        QUESTSTATE_DONE_SKIP,  // Only ever a reason for closing.
    };

    struct QuestView {
        State state = QUESTSTATE_INPROGRESS;
        Value journal;  // The live entry: {_id, cts, prize, sts} and a field for each counter.
        Value defn;
    };

    // How many quests the page keeps in the journal.
    static constexpr std::size_t QUESTS_NORM = 1;

    // Adds to and sets those counters that the active quests have. A key with a "*" is a prefix.
    static void submitQuestEvent(const Value& data_add, const Value& data_set = {});
    // Without an id, draws one of the eligible quests, preferring those that have not been taken lately.
    static bool takeNewQuest(const Value& quest_id = {});
    // Also gives the entry the counters that it lacks. The time limit is tested before the target.
    static State getQuestJournalState(const Value& q_defn, const Value& q_journal);
    // Leaves out the entries whose definition is gone. Unless judged, every quest is in progress.
    static std::vector<QuestView> getUserActiveQuests(bool update_quests_state = false);

protected:
    // None without a time limit. The clock starts with the first counted event.
    static std::optional<double> secondsLeft(const Value& q_defn, const Value& q_journal);
    // False when the journal no longer holds the quest.
    static bool removeEntry(const QuestView& quest, State reason);
};

}  // namespace apsis
