// What the current player's earlier purchases do to an offer: some items are locked for hours afterwards,
// and some get dearer.
#pragma once

#include <optional>
#include <string>

namespace apsis {

class TArtikul;

class PurchaseLocks {
public:
    // 0 or less when the item is not locked.
    static int secondsLeft(const TArtikul& artk);
    // The profile that the purchases so far have led to, if any. Those are counted once, so a price does not
    // change until the next start of the game.
    static std::optional<std::string> priceStep(const TArtikul& artk);
    static void noteTap(const TArtikul& artk);
};

}  // namespace apsis
