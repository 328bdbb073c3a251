// Plays the turns that the server has simulated: hands each change item, when it is due, to the participant
// that it names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/functor.h"
#include "display/sprite.h"
#include "game/battle/screen/change_queue.h"

namespace apsis {

class BattleItemPlayer;
class MainBattle;

class TurnReplay {
public:
    explicit TurnReplay(MainBattle& screen);

    // The data of EVENTID_RT_GAMEUPD.
    void receive(const Value& update);
    // For every frame; true once the battle is over.
    bool onTimerAnm();
    std::int64_t secondsOfSilence() const;

private:
    void dispatch(const Value& item);
    void endTurn(const Value& item);
    void apply(BattleItemPlayer& player, const Value& item);
    void finish(BattleItemPlayer& player, int state);
    void updateGlints(bool with_bullets);
    void fadeExplosions();
    void onTimerBulletAnimate();

    MainBattle& screen_;
    ChangeQueue queue_;
    std::int64_t lastservermsg_ts_;
    std::vector<std::string> losers_;
    bool lights_moved_ = false;
    TimerId marks_sweep_ = 0;
};

}  // namespace apsis
