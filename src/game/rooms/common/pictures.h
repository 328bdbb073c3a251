// Small helpers for placing pictures in the rooms.
#pragma once

#include <string>

#include "display/sprite.h"

namespace apsis {

// A sprite of that size, into which the picture is fitted.
inline Ref<UISprite> fittedPicture(const std::string& url, double width, double height) {
    const auto picture = UISprite::create();
    picture->freezeDimensions(width, height);
    picture->loadImage(url, {.fit_size = FITSIZE_ALWAYS | FITSIZE_CENTERIN, .hh = height, .ww = width});
    return picture;
}

// A sprite whose origin is the picture's centre.
inline Ref<UISprite> centredPicture(const std::string& url, double scale = 1) {
    const auto picture = UISprite::create();
    picture->loadImage(url, {.pivot_pos = Point(0.5, 0.5)});
    picture->setScale(scale);
    return picture;
}

// Adds a child with its origin at a point, whatever its size.
inline void addAt(UISprite& parent, const Ref<UISprite>& child, Point at) {
    if (!child) return;
    child->setPosition(at);
    parent.addChild(child);
}

// An embedded picture as a panel, whose size no child changes.
inline Ref<UISprite> picturePanel(std::string_view picture) {
    const auto panel = UISprite::create();
    panel->addChild(UISprite::wrapAround(picture));
    panel->freezeDimensions();
    return panel;
}

}  // namespace apsis
