/*
 * Holds the tap state that the whole program shares: the id counter, the single-button lock and
 * the last tap zone with its time. A tap travels from a node's `touched` signal through `accepts`,
 * which checks stage, bounds and modality, to `runTap`, which records the zone and runs the
 * actions. The lock and the zone outlive the nodes that set them, so they stay until they are
 * replaced or cleared.
 */
#include "ui/taps.h"

#include <algorithm>

#include "anim/oscillators.h"
#include "core/time_util.h"
#include "display/modality.h"
#include "display/stage_gpu_util.h"
#include "ui/button.h"

namespace apsis {

namespace {

constexpr double kTouchZoneRadius = 10;

struct TapState {
    int g_un_ids = 1;
    std::vector<int> g_un_id_locks;
    std::optional<Rect> last_zone;
    std::int64_t last_zone_ts = 0;
};

TapState& state() {
    static TapState instance;
    return instance;
}

bool lockHoldsId(int g_un_id) {
    const std::vector<int>& locks = state().g_un_id_locks;
    return std::find(locks.begin(), locks.end(), g_un_id) != locks.end();
}

// Bounds and touch are compared in stage coordinates. A node that is not a `UISprite` skips the
// modality test, and under a modality lock a sprite still passes if its id is listed.
bool accepts(Node& target, const TouchEvent& event, const TapOptions& options) {
    if (event.phase == TouchPhase::Leave || !target.stage()) return false;
    if (!target.boundsIn(nullptr).contains(event.position)) return false;
    auto* sprite = dynamic_cast<UISprite*>(&target);
    if (!sprite || !options.modalityAware) return true;
    return !Modality::modalityIsLocked(sprite) || lockHoldsId(sprite->attachment<TapTarget>().g_un_id);
}

// The bounds are measured before any action can move the node. With their corner at (100, 40), a
// touch at (130, 50) gives the actions (30, 10).
void runTap(Node& target, TouchEvent& event, const TapAction& onTap, const TapOptions& options) {
    const Rect bounds = target.boundsIn(nullptr);
    const Point point = event.position - bounds.topLeft();
    if (options.actzoneAware) Taps::setLastActiveTapZone(bounds);

    // Taken first, since the tap may dispose its target.
    auto* sprite = dynamic_cast<UISprite*>(&target);
    // A copy, so an action that `onTap` adds waits for the next tap.
    const auto more = sprite ? sprite->attachment<TapTarget>().g_un_onClickMore : std::vector<TapAction>();
    onTap(event, point);
    for (const TapAction& action : more) action(event, point);
}

}  // namespace

void Taps::addOnTap(const Ref<Node>& target, TapAction onTap, TapOptions options) {
    if (!target || !onTap || target->isDisposed()) return;
    if (const Ref<UISprite> sprite = target.as<UISprite>()) {
        TapTarget& tap = sprite->attachment<TapTarget>();
        // A second `addOnTap` on the sprite replaces the id, and its older listener then goes by
        // the new one, since `accepts` reads it at each event.
        tap.g_un_id = newTapId();
        zunStageGpuUtil::makeTouchable(tap.tap_target.lock(), false);
    }
    makeTouchableOnStage(target);

    target->touched.connect(whileAlive(
        target, [onTap = std::move(onTap), options = std::move(options)](Node& node, TouchEvent& event) {
            const bool accepted = accepts(node, event, options);
            // Set on every event, so a Leave, which is never accepted, takes the hand away again.
            if (options.useHandCursor) node.setUseHandCursor(accepted);
            if (accepted && event.phase == TouchPhase::Begin) options.onPress(event, event.position);
            if (accepted && event.phase == TouchPhase::End) runTap(node, event, onTap, options);
        }));
}

void Taps::addOnHover(const Ref<UISprite>& sprite, const Ref<MCTransformer>& driver) {
    if (!sprite || !driver) return;
    zunStageGpuUtil::makeTouchable(sprite, true, true);
    makeTouchableOnStage(sprite);
    driver->set_target(sprite);
    sprite->addOnRemovedFromStage(driver);
    sprite->touched.connect([driver](const TouchEvent& event) {
        if (event.phase == TouchPhase::Hover) driver->set_isActive(true);
        if (event.phase == TouchPhase::Leave) driver->set_isActive(false);
    });
}

void Taps::addLockForButtonId(int g_un_id) {
    if (g_un_id == 0) {
        state().g_un_id_locks.clear();
        return zunMixins::LOG("UIButton: lockToSingleButton: unlocked");
    }
    state().g_un_id_locks.push_back(g_un_id);
    zunMixins::LOG("UIButton: lockToSingleButtonId: locked to " + std::to_string(g_un_id));
}

void Taps::lockToSingleButton(const Ref<UIButton>& button) {
    addLockForButtonId(button ? button->g_un_id : 0);
}

void Taps::setLastActiveTapZone(const std::optional<Rect>& zone) {
    state().last_zone = zone;
    // Clearing the zone leaves the old time, which does not matter while there is no zone to
    // return.
    if (zone) state().last_zone_ts = zunTimeUtil::getTimestampSec();
}

void Taps::setLastActiveTapZoneFromTouchEvent(const TouchEvent& event) {
    setLastActiveTapZone(
        Rect(event.position.x, event.position.y, 0, 0).inflated(kTouchZoneRadius, kTouchZoneRadius));
}

void Taps::setLastActiveTapZoneFromSprite(const Ref<Node>& node) {
    if (node) setLastActiveTapZone(node->boundsIn(nullptr));
}

std::optional<Rect> Taps::getLastActiveTapZone(int maxTsDiff, bool andReset) {
    // With a limit of 5, a zone 5 seconds old still counts and one of 6 does not. This early
    // return leaves the old zone stored, even with `andReset`.
    if (maxTsDiff > 0 && zunTimeUtil::getTimestampSec() - state().last_zone_ts > maxTsDiff)
        return std::nullopt;
    return andReset ? std::exchange(state().last_zone, std::nullopt) : state().last_zone;
}

int Taps::newTapId() {
    // Counts up before returning, so the first id is 2 and 0 stays free to mean "unlock".
    return ++state().g_un_ids;
}

const std::vector<int>& Taps::g_un_id_locks() {
    return state().g_un_id_locks;
}

bool Taps::lockHolds(int g_un_id) {
    return lockHoldsId(g_un_id);
}

void Taps::makeTouchableOnStage(const Ref<Node>& node) {
    if (node->stage()) return zunStageGpuUtil::makeTouchable(node);
    // The node must not be null. `done` lives in the connected lambda, so coming back onto the
    // stage does not repeat the work.
    node->added_to_stage.connect(whileAlive(node, [done = false](Node& shown) mutable {
        if (!std::exchange(done, true)) zunStageGpuUtil::makeTouchable(&shown);
    }));
}

}  // namespace apsis
