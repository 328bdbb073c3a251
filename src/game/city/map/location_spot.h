// One location on the sector map: its button with the marks on it, its title, its status and who controls it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "display/sprite.h"
#include "game/city/locations.h"

namespace apsis {

class UIButton;
class UIHtmlLabel;

class LocationSpot : public UISprite {
public:
    // A locked button still takes taps, so that the refusal can say why.
    LocationSpot(const Location& location, std::function<void()> on_tap);

    void fadeLabelsIn(bool with_flight);
    void markAsCurrent();
    void setLocked(bool locked);
    void showStatus(const std::string& text, bool closed);
    void showControlText(const std::string& text);
    // `Corporations::kNoCorporation` for no logo.
    void showController(int corporation);
    void setAttention(bool on);

    const Location zarvo_locs;
    Ref<UIButton> button_p;
    Ref<UIHtmlLabel> control_p;  // The status.

private:
    void addButton(std::function<void()> on_tap);
    void addLabels();

    Ref<UIHtmlLabel> control_p2_;
    Ref<UISprite> animt_root_;
    Ref<UISprite> controller_logo_;
    Ref<UISprite> attention_mark_;
};

}  // namespace apsis
