// Buying, applying and using items, and sending the player's changes ahead of whatever depends on them.
// Part of `Core`.
#pragma once

#include <string_view>

#include "session/tap_options.h"

namespace apsis {

class TUser;

class ItemTaps {
public:
    // Answers that taps and mail exchanges still await. A failure keeps its share, which blocks further
    // taps until a screen sets this back to 0.
    static inline int taps_inhandling = 0;

    // Queues the unsent props, energy and experience; false for anyone but the current player. With
    // `lockmod` the busy spinner shows until the answer.
    static bool sendChanges(TUser* user = nullptr, bool lockmod = false);
    // For screens' timers: `sendChanges` at most every five seconds.
    static void checkUserPings();

    // The server treats the commands between an opening and a closing fence together.
    static void sendUpdateFences(bool enabled);
    static void tapTransactionOpen() { sendUpdateFences(true); }
    static void tapTransactionClose() { sendUpdateFences(false); }

    // With `allactivi`, any pending command counts.
    static bool tapsInProgress(bool allactivi = false);

    // Taps a catalogue item: the price leaves the local balance at once, and EVNT_USER_ARTFCHANGED follows
    // the refreshed record. False when nothing was sent; a player short of money is then offered the bank.
    static bool tapArtikul(std::string_view art_idd, int artk_cnt = 0, ItemTapOptions overloads = {});

    // The same for an owned item, named by its artifact id. No money is checked; false when it is not owned.
    static bool tapArtifact(std::string_view artf_idd, int artk_cnt = 0, ItemTapOptions overloads = {});

    // Takes one answer off `taps_inhandling`. A screen may have reset it meanwhile, so it stops at zero.
    static void finishTapShare();
};

// What the client does after a successful tap.
class GameActions {
public:
    static void applyArtikulTapPost(TUser* user, std::string_view art_idd,
                                    const ItemTapOptions& overloads = {}, bool afterArtifact = false);
};

}  // namespace apsis
