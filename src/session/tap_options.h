// What the caller of an item tap may ask for, and what it learns.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/value.h"

namespace apsis {

struct TapResult {
    // The server refused the tap, or the outcome never arrived. The error dialog is already up.
    bool failed = false;
    // The answer to a catalogue tap, whose "artf_ids" lists the items created. Null for an owned item.
    Value answer;
};

struct ItemTapOptions {
    std::optional<double> error_nomgame;  // written by a refused money check: the game money needed
    std::optional<double> error_nomreal;  // likewise the crystals
    std::string error_text;               // a ready text for the refusal dialog
    bool lock_ui = false;                 // show the busy spinner until the tap is complete
    bool need_bank = true;                // false keeps the bank button out of the refusal dialog
    bool no_balance_predict = false;      // check the price but leave the local balance alone
    // Runs when a tap that went out is over, failed or not. A tap that returns false never calls it.
    std::function<void(const TapResult& result)> onOk;
    bool skip_balance_check = false;  // the caller has checked and deducted the price
};

}  // namespace apsis
