// The room of the crystal-clearing game, which the player may play on the way to selling raw crystals. The
// game itself is clearing/clearing_play.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/sprite.h"
#include "display/state_man.h"

namespace apsis {

class BoardEffects;
class ClearingPlay;
class GoalPanel;
class Match3Field;
class MoveGuide;
struct ClearingHardness;

class BoBattle1 : public UISprite {
public:
    enum class Finish { kSkipped = -2, kFailed = -1, kWon = 1 };

    // `win_omb` is the value of the sale, from which the goals follow. With `win_func`, a win leaves the
    // screen as it is and runs that; without, it returns to the city.
    static void openBoBattle(int win_omb, std::function<void()> win_func = {});
    static std::vector<std::string> stateAssetsList(TransitionParams&) { return {}; }
    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);
    // Grants the bonus items that have been won since the last call, in games that were left too.
    static void realizeBonuses();

    explicit BoBattle1(const TransitionParams& params);
    ~BoBattle1() override;

    void tryFinishBoGame(Finish reason);
    ClearingPlay& play() const { return *play_; }

    void dispose() override;

    TUser* const currentUser;
    Ref<Match3Field> m3_field;

private:
    static void recordBonus(const TUser* user, int tops_id);

    Ref<UISprite> buildBackground();
    void buildField(const ClearingHardness& hardness);
    Ref<UISprite> addEffectLayer();
    void listenToField();
    void addTitle(int win_omb);
    void addCloseButton();
    void onTimer();
    void allSloyrealCollected();

    const Value win_action_;
    bool win_action_ran_ = false;
    Ref<GoalPanel> goal_panel_;
    std::unique_ptr<MoveGuide> guide_;
    std::unique_ptr<BoardEffects> effects_;
    Ref<ClearingPlay> play_;
};

}  // namespace apsis
