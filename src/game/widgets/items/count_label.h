// The "x3" beside an item that comes more than once, on a dark backing that keeps it readable over any icon.
#pragma once

#include "display/sprite.h"
#include "ui/label_options.h"

namespace apsis {

// A bitmap-font label on one line; `format` gives its alignment, colour and size.
Ref<UISprite> createCountLabel(int count, LabelOptions format);

}  // namespace apsis
