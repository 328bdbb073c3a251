// What a tap on a tile does: checks, a confirmation, the item tap, and what follows its answer. A pending
// answer keeps this alive, so a purchase is seen through even when its dialog has closed.
#pragma once

#include "game/shop/magaz_options.h"
#include "session/tap_options.h"

namespace apsis {

class Magaz;

class TileActions : public RefCounted {
public:
    TileActions(Magaz& dialog, const MagazOptions& options);

    void run(MagazSlot tile, bool preliminary);

private:
    bool refuseUse(const MagazSlot& tile) const;
    // False when the tile's profile needs no confirmation.
    bool confirm(const MagazSlot& tile);
    void act(const MagazSlot& tile);
    void onAnswer(const MagazSlot& tile, const TapResult& result);
    void showTick() const;

    const Weak<Magaz> dialog_;
    const Value allowUseflagsDsq_;
    const bool allowMassBuy_;
    const std::function<bool(const MagazTap&)> onTapBefore_;
    const std::function<void(const MagazTap&)> onTapAfter_;
    const std::function<bool(const MagazAnswer&)> onTapAfterFin_;
};

// The catalogue reference with the tile's profile and multiplier, for an owned item too.
std::string catalogueReference(const MagazSlot& tile);

}  // namespace apsis
