// The layers and controls of an open talk, stacked in the order of the members and put on the stage.
#pragma once

#include <vector>

#include "game/story/player/talk_settings.h"
#include "ui/button.h"

namespace apsis {

inline constexpr double kSheetAlpha = 0.8;  // Of the page and the backlog.

// A black sheet of a fixed size, whose children are not dimmed with it.
Ref<UISprite> darkSheet(double ww, double hh, double alpha);

struct TalkScreen {
    static constexpr Placement kCloseButtonPlace = {1, 0, -35, 35};

    explicit TalkScreen(const TalkSettings& settings);

    // The close and backlog buttons and the options button beneath them, which lie over the page's top.
    std::vector<Ref<UISprite>> controlsOverPage() const;

    Ref<UISprite> dialog_root;
    Ref<UISprite> dialog_bgimg1;  // Backgrounds,
    Ref<UISprite> dialog_bgimg2;  // and the splashes that cover their change.
    std::vector<Ref<UISprite>> dialog_actor_layers;
    Ref<UISprite> dialog_bottomshd;
    Ref<UISprite> dialog_tap2continue;
    Ref<UISprite> dialog_textwall;
    Ref<UISprite> dialog_nvlwall;
    Ref<UISprite> tap_layer;
    Ref<UIButton> dialog_close_bt;
    Ref<UIButton> dialog_backlog_bt;
    Ref<UISprite> dialog_choices_bg;
    Ref<UIButton> dialog_next_bt;

private:
    void openRoot(const TalkSettings& settings);
    Ref<UISprite> addLayer();
    void addFooter(const TalkSettings& settings);
    void addControls(const TalkSettings& settings);
};

}  // namespace apsis
