// The colour duel as a dialog: the player's virus against a system's protection. It reports the outcome and
// closes itself. The rules are in duel/flood_duel.h.
#pragma once

#include <functional>
#include <map>

#include "display/sprite.h"
#include "game/minigames/duel/flood_duel.h"

namespace apsis {

class DuelBoard;
class UIHtmlLabel;
struct ColorGameParams;

class MiniGameColours : public UISprite {
public:
    static constexpr const char* kTag = "minigC";

    // Centres a duel on `parent`, with a button to give up in the corner.
    static Ref<MiniGameColours> startGame(const Ref<UISprite>& parent, const ColorGameParams& overloads);
    explicit MiniGameColours(const ColorGameParams& overloads);

    void closeGame();
    // For the AI, also chooses and schedules its move. `kNobody` only removes the panel.
    void showTurnPanel(FloodDuel::Side for_player);
    int makeATurn(FloodDuel::Side owner, int color);
    const FloodDuel& duel() const { return duel_; }

    void dispose() override;

private:
    void buildFrame();
    void askToSurrender();
    // A column of a slot for each colour.
    Ref<UISprite> buildPanel(FloodDuel::Side side);
    Ref<UISprite> buildSlot(FloodDuel::Side side, int color);
    void removeTurnPanel();
    void playColor(int color);
    void checkWin();
    // Only one thing is ever awaited, so this replaces whatever was.
    void schedule(double delay_ms, std::function<void()> action);

    FloodDuel duel_;
    std::function<void()> on_win_;
    std::function<void()> on_loose_;
    TimerId timer_ = 0;
    bool closed_ = false;
    Ref<DuelBoard> board_;
    Ref<UISprite> ppanel_;
    std::map<int, Ref<UISprite>> slots_;  // Of the panel, by colour.
    Ref<UISprite> info_me_;
    Ref<UIHtmlLabel> win_into_lbl_;
};

}  // namespace apsis
