// The banner with a title at the top of a room, which the rooms put up beside the friends bar.

#include "game/social/u_friends.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kTitleWidth = 300;
constexpr double kTitleAlpha = 0.5;
constexpr double kTitleRise = 13;

}  // namespace

void UFriends::createUpperPanel(const Ref<UISprite>& stg, const std::string& title) {
    const Ref<UISprite> banner = wrapAround("upper_panel");
    if (!banner) return;
    const Ref<UISprite> label = UIHtmlLabel::glyphLabelCreate(title, kTitleWidth, {.color = "def"});
    label->setAlpha(kTitleAlpha);
    banner->addChildAligned(label, 0.5, 0.5, 0, -kTitleRise);
    stg->addChildAligned(banner, 0.5, 0, 0, 0, 0.5, 0);
}

}  // namespace apsis
