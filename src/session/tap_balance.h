// The money check before an item tap, and the statistics of taps. Part of `GameServer`.
#pragma once

#include <string_view>

#include "session/tap_options.h"

namespace apsis {

class TUser;

enum class TapCheck { NoSuchItem = -1, Ok = 0, NotEnoughMoney = 1 };

class TapBalance {
public:
    static inline bool ignore_artk_stats = true;

    // Checks the price times `artk_cnt` (a count inside the reference is free) and takes it off the local
    // balance. What is lacking is written into `overloads`. Selling is never checked.
    static TapCheck artkPrepareTapBalance(std::string_view art_idd, int artk_cnt = 0,
                                          ItemTapOptions* overloads = nullptr, TUser* user = nullptr);

    // `isArtk` tells a catalogue tap from one on an owned item.
    static void artkSendStat(std::string_view art_idd, bool isArtk, bool isNoMoney = false);
};

}  // namespace apsis
