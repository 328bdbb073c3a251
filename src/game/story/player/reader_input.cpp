/*
 * Turns taps, holds, keys, wheel notches and music beats into calls on the talk's advance
 * callback, the backlog and the text wall. The arrow keys and the wheel meet in turn(), which
 * scrolls the backlog while it is open and otherwise moves the story on or opens the history. A
 * hold is a delayed call followed by a repeating timer, tracked by is_pressed_ and repeat_.
 */
#include "game/story/player/reader_input.h"

#include "audio/host_specials.h"
#include "core/time_util.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "scene/text_input.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

constexpr double kHoldMs = 1000;
constexpr double kRepeatMs = 500;

constexpr double kBeatCooldownMs = 1000;
constexpr const char* kBeatCountKey = "__bbi";  // The city counts on it too.
constexpr int kBeatsInBar = 4;

}  // namespace

ReaderInput::ReaderInput(const TalkSettings& settings, const TalkScreen& screen, Ref<TextWall> wall,
                         Advance advance)
    : root_(screen.dialog_root), wall_(std::move(wall)), advance_(std::move(advance)), backlog_(settings) {
    screen.dialog_backlog_bt->setOnClick(whileAlive(this, &ReaderInput::toggleHistory));
    UIButton::addOnTap(screen.tap_layer, whileAlive(this, &ReaderInput::onTap),
                       {.onPress = whileAlive(this, &ReaderInput::onPress), .useHandCursor = true});
    root_->startLocalListener(IConstants::EVNT_MUSIC_BEAT,
                              Action<const Value&>(whileAlive(this, &ReaderInput::handleBroadcasts)));

    Input& input = platform().input();
    // These two signals belong to the platform and not to the root, so they are disconnected by
    // hand when the root leaves the stage.
    const ListenerId keys = input.key_down.connect(whileAlive(this, &ReaderInput::onUserInteractionKb));
    const ListenerId wheel = input.wheel.connect(whileAlive(this, &ReaderInput::onUserInteractionMWheel));
    root_->addOnRemovedFromStage([keys, wheel] {
        platform().input().key_down.disconnect(keys);
        platform().input().wheel.disconnect(wheel);
    });
}

void ReaderInput::toggleHistory() {
    if (backlog_.isOpen()) return backlog_.close();
    backlog_.open(*root_, wall_->history_log());
}

void ReaderInput::onPress() {
    // A press that ended outside the window has left its repeat running.
    endHold();
    is_pressed_ = true;
    zunFunctor::delayBuffered("cominvtap", kHoldMs, whileAlive(this, &ReaderInput::onHeld));
}

void ReaderInput::onHeld() {
    // Ending the hold does not cancel the delayed call, so a press released after 200 ms may still
    // be followed by this one, and the cleared flag keeps the repeat from starting.
    if (is_pressed_)
        repeat_ = root_->startLocalTimer_tf(kRepeatMs, [advance = advance_] { advance(true); }, "cominvtap");
}

void ReaderInput::onTap() {
    backlog_.close();
    endHold();
    advance_(true);
}

void ReaderInput::endHold() {
    is_pressed_ = false;
    // Zero means that no repeat is running; the exchange keeps an old id from being cancelled
    // twice.
    zunFunctor::pingCall_cancel(std::exchange(repeat_, 0));
}

// Keys and the wheel, like taps, are the talk's only while no other screen lies above it, such as the
// options menu, where the story would move on unseen.
bool ReaderInput::isCovered() const {
    return UIDialogUtil::modalityIsLocked(root_);
}

void ReaderInput::onUserInteractionKb(const KeyInput& key) {
    if (TextInput::focused() || isCovered()) return;
    switch (key.key) {
        case Key::kSpace:
        case Key::kEnter:
            // With the backlog open these keys do nothing, whereas a tap closes it and advances.
            if (!backlog_.isOpen()) advance_(true);
            break;
        case Key::kDown:
        case Key::kPageDown: turn(1, true); break;
        case Key::kUp:
        case Key::kPageUp: turn(-1, true); break;
        default: break;
    }
}

void ReaderInput::onUserInteractionMWheel(const WheelInput& wheel) {
    // Only the sign counts, so three notches at once are one step; a negative number goes onward.
    if (wheel.notches != 0 && !isCovered()) turn(wheel.notches < 0 ? 1 : -1, false);
}

void ReaderInput::turn(int direction, bool manually) {
    if (backlog_.isOpen()) {
        backlog_.scroll(direction);
    } else if (direction > 0) {
        advance_(manually);
    } else {
        toggleHistory();
    }
}

void ReaderInput::handleBroadcasts() {
    if (!zunTimeUtil::spanCheckElapsed("comix_beat", kBeatCooldownMs)) return;
    if (zunHostSpecials::enableGraphS() < zunHostSpecials::HSOPT_STATE_100) return;
    const int beats = zunMixins::SINGLETONS[kBeatCountKey].toInt() + 1;
    // The count rises even with no phrase on the wall, so the pulse gets true on counts 4, 8, 12
    // and so on, whenever the phrase appeared.
    zunMixins::SINGLETONS.set(kBeatCountKey, beats);
    if (const Ref<PhraseDisplay> newest = wall_->newest()) newest->pulse(beats % kBeatsInBar == 0);
}

}  // namespace apsis
