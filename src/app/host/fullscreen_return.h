// Pages of the web open outside the game, which leaves fullscreen for them. A player who was in fullscreen
// finds it again on coming back: as the window is activated after it has lost the focus to the page.
#pragma once

#include <string_view>

namespace apsis {

class FullscreenReturn {
public:
    static void leaveForPage();

private:
    enum class Stage { kNone, kAwaitingLeave, kAwaitingReturn };

    static void listen();
    static void onEvent(std::string_view event);

    static inline Stage stage_ = Stage::kNone;
};

}  // namespace apsis
