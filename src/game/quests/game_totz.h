// The tournament as the client sees it. The server keeps a pool of entrants and of stakes on them; this keeps
// a copy, shows the betting dialogs, warns of the start and then has the city look for the battle. Most of it
// does nothing outside the city, or while `GameRatings::corprinprogress` counts another request.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/value.h"
#include "core/later_event.h"
#include "game/quests/periodic_window.h"

namespace apsis {

// What the stake dialog has been told so far. An empty id is no choice.
struct StakeChoice {
    std::string player;
    std::string player_possible;  // Stands in while no entrant has been tapped.
    std::optional<int> stake;
};

class GameTotz : public PeriodicWindow {
public:
    // The two roles are 0 or 1; -1 until the pool has been read, and after each change that the player makes.
    static inline int totz_isPlayer = -1;
    static inline int totz_isViewer = -1;
    static inline Value totz_data;     // {players: [id], viewers: {id: [{who, what, mot}]}}
    static inline Value totz_mystake;  // With `on_uid`, the entrant that it is on.
    static inline int totz_next_ts = 0;
    static inline int totz_location = -1;
    // The next start as clock text, which the city writes; empty until then.
    static inline std::string totz_next_lbl;
    static inline std::string last_entr_mreal_immediate;

    // ---- The pool. `onOk` runs only when the server has answered.

    // The index of the tournament's location, or -1.
    static int totalizatorLocation();
    static void totalizatorReadData(std::function<void()> onOk = {}, bool silent = false);
    // For after the entry has been paid, and so it never refuses.
    static void totalizatorAddPlayer(int buria_loc, std::function<void()> onOk = {});
    static void totalizatorAddViewer(int buria_loc, const std::string& on_uid, int stake_artk_id,
                                     std::function<void()> onOk = {});
    static void totalizatorRemoveSelf(int buria_loc, std::function<void()> onOk = {});

    // ---- The dialogs

    static void totalizatorShowStackerMenu();
    // Opens the stake dialog or, given its choice, places the stake.
    static void startBattleTotz_chooseStacke(int buria_loc, const std::optional<StakeChoice>& overloads = {});

    // ---- The start

    // One try of the deferred task that warns of the start, and at last starts the lookup.
    static zunLaterEvent::State totalizatorWarnOnTiming(const std::string& text_id, int target_ts,
                                                        zunLaterEvent& task);
    // Makes the tournament the city's pending battle.
    static void setupTotzAutobattle(bool andStartImmediatly);
};

}  // namespace apsis
