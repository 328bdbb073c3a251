// Builds the pictures and widgets that the "<inline ...>" tags of a text ask for, and places each over the
// characters that follow its tag.
#pragma once

#include <vector>

#include "scene/styled_text.h"
#include "ui/label_options.h"
#include "ui/label_picture.h"

namespace apsis {

inline constexpr std::string_view CSS_INLINE_PREF = "<inline";
inline constexpr std::string_view CSS_INLINE_IMG = "<inline respic";
inline constexpr std::string_view CSS_INLINE_MTH = "<inline method";

struct InlineTarget {
    Rect box;  // What the percentages of "atpos" refer to.
    // Without a text there are no character boxes, and every picture becomes a sprite.
    const LabelField* field = nullptr;
    PictureLayers* pictures = nullptr;
    UISprite& block_layer;
    const LabelOptions& options;
};

void placeInlineBlocks(const std::vector<StyledText::Tag>& tags, const InlineTarget& target);

}  // namespace apsis
