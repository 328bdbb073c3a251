// The dial at the top left of a battle: the countdown, whether the move has reached the server, and how much
// of the replay is left.
#pragma once

#include "display/sprite.h"

namespace apsis {

class TurnPanel : public UISprite {
public:
    enum class Mark { kNone, kPending, kReady };

    explicit TurnPanel(int seconds);

    // Turns the dial by one tick. The seconds show only while the player aims and time is running out.
    void spin(bool is_aiming, int seconds);
    void setSeconds(int seconds);
    void pulse();
    void showMark(Mark mark);

    void startReplay();
    void showReplayLeft(double fraction);
    void endReplay();

    void toggleWaitHint();
    void closeWaitHint();

private:
    Ref<UISprite> addToDial(const char* picture);

    Ref<UISprite> timer_bg_;
    Ref<UISprite> timer_lbl_wr_;
    Ref<UISprite> timer_lbl_;
    Ref<UISprite> timer_action_bg_;
    Ref<UISprite> timer_action_fg_;
    Ref<UISprite> timer_ready_;
    Ref<UISprite> timer_pend_;
};

}  // namespace apsis
