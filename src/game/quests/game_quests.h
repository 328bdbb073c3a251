// The quest journal, and the tests for newcomers.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/value.h"

namespace apsis {

class TUser;

struct ColorGameParams {
    // Leaving the duel by its exit button calls neither.
    std::function<void()> onLoose;
    std::function<void()> onWin;
    Value settings;  // A "..._hardness" game parameter.
};

class GameQuests {
public:
    // Adds to and sets the counters of the active quests. A key that ends in "*" is a prefix.
    static void submitQuestEvent(const Value& data_add, const Value& data_set = {});
    // True while the player has sold crystals at most that many times.
    static bool isUserNoob(int limit = 0);
    static bool isUserSuperNoob();
    // Whether the player may be offered a story's alternative notices.
    static bool isUserSSSafe();
    // True, after an alert, when the player is too new for what they asked.
    static bool WarnNoobLock();
    static void ShowQuests(bool take_next);
    // Closes the shutters for a story, with the texts that are given on the doors.
    static void showScreenplayStvorky(const std::optional<std::string>& chapter = {},
                                      const std::optional<std::string>& title = {});
    // Opens the colour duel over closed shutters.
    static void startColorGame(ColorGameParams parms);
    // Refreshes the marks on the rooms' buttons.
    static void UpdateQQInfo(TUser* user);
};

}  // namespace apsis
