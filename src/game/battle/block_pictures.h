// The pictures of blocks and decor, for the battle and for the editor. Part of `MainBattle`.
#pragma once

#include <string>

#include "display/sprite.h"

namespace apsis {

// Attached to the picture of a block, but not to that of decor.
struct BlockPictureInfo {
    std::string mat;
    std::string elem_mat;  // The picture's name.
    double rad = 0;
    double initial_ww = 0;
    double elem_ww_scl = 1;
    double elem_ww_dec = 0;

    // The scale at which the picture, less its margin, spans a block of that radius.
    double scaleFor(double radius) const { return elem_ww_scl * radius / ((initial_ww - elem_ww_dec) / 2); }
};

class BlockPictures {
public:
    enum class Use { kBattle, kEditorField, kEditorPalette };

    struct Built {
        Ref<UISprite> picture;  // Pivots on its centre, except decor in the palette. Null when there is none.
        Ref<UISprite> swatch;   // The outline colour of a material that has one; in the editor only.
    };

    static constexpr const char* DEC_VER = "1c";
    // The side of a slot of the editor's palette, into which decor is fitted.
    static constexpr double kPaletteSlot = 100;

    // The angle and the radius are the screen's. The radius of decor is its picture's scale.
    static Built createBattleBlock(const std::string& elem_mat, double elem_ang, double elem_rad,
                                   Use forEdit = Use::kBattle, Point stretch = {1, 1});
    // A picture to lay over a block, at its place and size: "blk:NAME:KIND" of the picture map, or null.
    static Ref<UISprite> createBlockCompanion(const UISprite& block, std::string_view kind);
};

}  // namespace apsis
