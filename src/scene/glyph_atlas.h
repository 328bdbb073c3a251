// The glyphs of bitmap fonts at the exact sizes in which they are on screen, packed into a shared texture so
// that all such texts are sharp and still make one draw call.
#pragma once

#include "scene/bitmap_font.h"
#include "scene/texture.h"

namespace apsis {

// In screen pixels: the texture has scale 1, and `offset` leads from the pen, on the baseline, to its corner.
struct GlyphStamp {
    Ref<Texture> texture;
    Point offset;
};

// Made on first use. When the shared texture is full a new one begins; stamps in use keep the old one alive.
GlyphStamp glyphStamp(const Ref<BitmapFont>& font, const BitmapFont::Glyph& glyph, double scale, int phase);

}  // namespace apsis
