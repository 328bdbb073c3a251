// The options button that stays above every room, the Escape key, and the pause menu that both open.
#pragma once

#include <optional>

#include "base/placement.h"
#include "base/ref.h"
#include "core/hook.h"

namespace apsis {

class UIButton;
class UISprite;
struct KeyInput;

class GamePause {
public:
    static constexpr char OPTSBT_TAG[] = "OPTSBT_TAG";
    static constexpr char kMenuTag[] = "pause_menu";

    // Ends the program; the application fills it.
    static inline Hook<void()> exitGame;

    static void installOptionsButton();
    // Moves the button for as long as `atroot` is on the stage; without a place, out of sight.
    static void pushOptionsButton(const Ref<UISprite>& atroot, std::optional<Placement> ppos = {});

    // Escape presses the newest button that has asked for it and otherwise toggles the menu.
    static void triggerOnEscape(const Ref<UIButton>& esc_bt);
    static void onUserInteractionKb(const KeyInput& key);

    static void togglePauseMenu();
    // A page cannot enter fullscreen by itself; it takes a click of the player's.
    static void fullScreenEnableAsk();
};

}  // namespace apsis
