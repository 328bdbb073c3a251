// The reader's side of a talk: taps, a held press, keys, the wheel and the backlog; and the pulse of the
// newest phrase on the music's beats. It listens until the talk's root leaves the stage.
#pragma once

#include <functional>

#include "game/story/player/backlog.h"
#include "game/story/player/talk_screen.h"
#include "game/story/player/text_wall.h"

namespace apsis {

struct KeyInput;
struct WheelInput;

class ReaderInput final : public RefCounted {
public:
    using Advance = std::function<void(bool manually)>;

    ReaderInput(const TalkSettings& settings, const TalkScreen& screen, Ref<TextWall> wall, Advance advance);

private:
    void toggleHistory();
    void onPress();
    void onHeld();
    void onTap();
    void endHold();
    bool isCovered() const;
    void onUserInteractionKb(const KeyInput& key);
    void onUserInteractionMWheel(const WheelInput& wheel);
    // 1 is onward and -1 back.
    void turn(int direction, bool manually);
    void handleBroadcasts();

    const Ref<UISprite> root_;
    const Ref<TextWall> wall_;
    const Advance advance_;
    Backlog backlog_;
    bool is_pressed_ = false;
    TimerId repeat_ = 0;
};

}  // namespace apsis
