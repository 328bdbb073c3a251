// Quests: short tasks, given one at a time, that the game's events count into. Also the tests by which other
// screens hold features back from newcomers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "game/quests/quest_journal.h"

namespace apsis {

class TUser;

struct ColorGameParams {
    // Leaving the duel by its exit button calls neither.
    std::function<void()> onLoose;
    std::function<void()> onWin;
    Value settings;  // A "..._hardness" game parameter.
};

class GameQuests : public QuestJournal {
public:
    // ---- The quest page and the marks

    // Shows the first quest, and takes one if the journal is empty. The page is the same when it reopens.
    static void ShowQuests(bool reopened);
    // Claims the quest, removes a failed one or skips it. A `preliminary` skip asks for its price first.
    static void closeUserActiveQuest(const QuestView& quest_qq, State to_state, bool preliminary);
    // Refreshes the marks on the rooms' buttons that show where something waits for the player.
    static void UpdateQQInfo(TUser* user);

    // ---- Newcomers

    // True while the player has sold crystals at most that many times.
    static bool isUserNoob(int bolimit = 0);
    // True until the capsule tutorial is done, or the first level left behind.
    static bool isUserSuperNoob();
    // The story variable that marks a tutorial as done.
    static std::string tutorialDoneVar(std::string_view tutr_id);
    // True, after an alert, when the player is too new for what they asked.
    static bool WarnNoobLock();
    // Whether the player may be offered a story's alternative notices.
    static bool isUserSSSafe();

    // ---- For other screens

    // Says that the workshop is closed.
    static void ShowMasterskaya(TUser* user);
    // Closes the shutters for a story, with the texts that are given on the doors.
    static void showScreenplayStvorky(const std::optional<std::string>& chapter = {},
                                      const std::optional<std::string>& title = {});
    // Opens the colour duel over closed shutters.
    static void startColorGame(ColorGameParams parms);
};

}  // namespace apsis
