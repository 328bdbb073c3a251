// The session of the logged-in player: what screens ask of the server, and what the client remembers of it.
// Callers name everything through `Core`; each base is one concern, and documents it.
//
//     Core::tapArtikul("105|buy", 3, {.lock_ui = true, .onOk = whileAlive(this, ...)});
//
// Handlers run later, perhaps after their screen has gone. A failed request ends in the error dialog, except
// the reads of ladders, tournament pools and clans, the ladder counters, the dice contests, the warehouse,
// messages and statistics, which fail silently and never answer. An `onError` or `afterError` runs after
// either, for a caller that would otherwise stay busy for good.
#pragma once

#include "data/game_db.h"
#include "session/clans.h"
#include "session/item_taps.h"
#include "session/ladders.h"
#include "session/login.h"
#include "session/messages.h"
#include "session/players.h"
#include "session/statistics.h"
#include "session/tournaments.h"

namespace apsis {

struct FatalRecord;

class Core : public Login,
             public SessionPlayers,
             public SessionStatistics,
             public ItemTaps,
             public Ladders,
             public Tournaments,
             public Clans,
             public Messages {
public:
    // The end of every fatal error: its dialog. Completes `dbg` with the code, the text and whether the
    // administrators are to be told, for the host to report. Never throws.
    static void showFatalError(FatalRecord& dbg);
    static void showFatalError(FatalRecord&& dbg) { showFatalError(dbg); }
};

}  // namespace apsis
