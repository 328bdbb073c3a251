// Images of one colour, for dims, backings and debug marks. A size of 0 or less keeps the picture's own.
// Above the toolkit, call these through `UIDialogUtil`.
#pragma once

#include "base/color.h"
#include "display/sprite.h"

namespace apsis {

class PlainImages {
public:
    static constexpr Color kMarkColor = 0x77000000;

    // 32 x 32 unless sized.
    static Ref<Image> constructColoredImage(Color argb, double ww = -1, double hh = -1);
    static Ref<Image> constructBlackImage(double alpha, double ww = -1, double hh = -1);
    static Ref<Image> constructEmptyImage(double ww = -1, double hh = -1);
    // In the colour of a "gen://" name.
    static Ref<Image> constructGeneratedImage(std::string_view name, Point size);

    // A backing of the sprite's logical size, at least 10 x 10, under all its children.
    static Ref<Image> markSprite(const Ref<UISprite>& sprite, double alpha = 0.5);
    static Ref<Image> markSpriteColored(const Ref<UISprite>& sprite, Color argb = kMarkColor);
    // A patch over the sprite's children, with its top-left corner at (x, y).
    static Ref<Image> markPoint(const Ref<UISprite>& sprite, double x = 0, double y = 0,
                                Color argb = kMarkColor, double rad = 10);
    static Ref<Image> markWHArea(const Ref<UISprite>& sprite, double x, double y, double w, double h,
                                 Color argb = kMarkColor);
};

}  // namespace apsis
