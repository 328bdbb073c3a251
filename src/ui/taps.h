// Tap handling for any node, and what it shares with buttons: the single-button lock of the tutorials and the
// zone of the last tap, out of which dialogs pop. Call these through `UIButton`.
#pragma once

#include <optional>
#include <vector>

#include "display/sprite.h"
#include "scene/touch.h"

namespace apsis {

class MCTransformer;
class UIButton;

// Takes the event and a point, or nothing.
using TapAction = Action<TouchEvent&, Point>;

struct TapOptions {
    bool actzoneAware = true;   // Record the target as the last tap zone.
    bool modalityAware = true;  // Obey the modality lock.
    TapAction onPress;          // When a touch begins, with its point on the stage.
    bool useHandCursor = false;
};

// Attached to a sprite that takes taps.
struct TapTarget {
    int g_un_id = 0;                          // For the single-button lock; new at each `addOnTap`.
    std::vector<TapAction> g_un_onClickMore;  // Run after the tap's own action.
    Weak<Node> tap_target;                    // A child that `addOnTap` must make touchable as well.
};

class Taps {
public:
    // Makes the node touchable. `onTap` runs when a touch ends inside its bounds, with the point measured
    // from their top-left corner.
    static void addOnTap(const Ref<Node>& target, TapAction onTap, TapOptions options = {});
    // Runs the oscillator on the sprite while the pointer hovers over it.
    static void addOnHover(const Ref<UISprite>& sprite, const Ref<MCTransformer>& driver);

    // While the lock holds ids, every other button refuses taps, and the listed buttons and tap targets act
    // even under a modality lock. Each call adds one; id 0 or null lifts the whole lock.
    static void addLockForButtonId(int g_un_id);
    static void lockToSingleButton(const Ref<UIButton>& button);

    static void setLastActiveTapZone(const std::optional<Rect>& zone);
    static void setLastActiveTapZoneFromTouchEvent(const TouchEvent& event);
    static void setLastActiveTapZoneFromSprite(const Ref<Node>& node);
    // The zone, unless it is older than a positive `maxTsDiff` seconds. Called with the defaults it just
    // forgets the zone, so that the next dialog opens without the pop.
    static std::optional<Rect> getLastActiveTapZone(int maxTsDiff = 0, bool andReset = true);

    // Makes the node and its ancestors touchable now, or else when it first comes onto the stage.
    static void makeTouchableOnStage(const Ref<Node>& node);

protected:
    static int newTapId();
    // The ids that the single-button lock holds; empty when there is no lock.
    static const std::vector<int>& g_un_id_locks();
    static bool lockHolds(int g_un_id);
};

}  // namespace apsis
