// The numbered states of a button's checkbox or overlay, and the picture of the current one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/sprite.h"

namespace apsis {

class StatePictures {
public:
    static constexpr Point kCentre = {0.5, 0.5};

    // A state without a picture is passed over by `next`; one with an empty name just shows nothing.
    void define(int state, std::optional<std::string> picture, Point at);
    int state() const { return state_; }
    int next() const;

    // Removes the picture of the old state. False when nothing changes.
    bool select(int state);
    // Makes the current state's picture, for the caller to add. Null when it has none.
    Ref<UISprite> makePicture();
    void placeOn(const Rect& background) const;

private:
    struct Entry {
        std::optional<std::string> picture;
        Point at = kCentre;
    };

    const Entry* current() const;

    std::vector<Entry> entries_;
    int state_ = 0;
    Weak<UISprite> shown_;
};

}  // namespace apsis
