// The frame that the columns, the maze and the snakes move in.
#pragma once

#include <string_view>

#include "display/sprite.h"

namespace apsis {

struct ArtFrame {
    static constexpr const char* kTopPicture = "defevent_top";
    static constexpr int kMargin = 10;

    ArtFrame(int panel_ww, int panel_hh);

    int ww;  // Of each of the two areas.
    int hh;
    Ref<UISprite> panel = UISprite::create();
    Ref<UISprite> lower = UISprite::create();
    Ref<UISprite> upper = UISprite::create();
};

// Adds the picture with its centre at the point.
Ref<UISprite> addMark(UISprite& area, std::string_view picture, Point at);

}  // namespace apsis
