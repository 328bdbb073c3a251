/*
 * Stacks a panel from a bottom picture, two equal areas inside the margins and a top picture, and
 * puts centred pictures into an area.
 */
#include "game/station/art/frame.h"

#include <algorithm>

namespace apsis {

ArtFrame::ArtFrame(int panel_ww, int panel_hh)
    : ww(std::max(panel_ww - 2 * kMargin, 0)), hh(std::max(panel_hh - 2 * kMargin, 0)) {
    panel->freezeDimensions(panel_ww, panel_hh);
    panel->addChild(UISprite::wrapAround("defevent_btm"));
    for (const Ref<UISprite>& area : {lower, upper}) {
        area->freezeDimensions(ww, hh);
        panel->addChildAligned(area);
    }
    panel->addChild(UISprite::wrapAround(kTopPicture));
}

Ref<UISprite> addMark(UISprite& area, std::string_view picture, Point at) {
    auto mark = UISprite::wrapAround(picture, 0, 0, 0.5, 0.5);
    // A missing picture still yields a sprite, so callers can move or animate the result without a
    // check.
    if (!mark) mark = UISprite::create();
    mark->setPosition(at);
    area.addChild(mark);
    return mark;
}

}  // namespace apsis
