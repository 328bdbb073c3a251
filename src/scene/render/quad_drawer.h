// Draws a layer's quads into whatever target is bound, batch by batch, with the program that each batch
// needs, and uploads the texture pages that they show. It counts what it draws.
#pragma once

#include <cstddef>

#include "base/color.h"
#include "scene/render/frame.h"
#include "scene/render/programs.h"
#include "scene/render/quad_stream.h"

namespace apsis {

// Where the pictures of filtered layers are found, which quads may show.
class LayerPictures {
public:
    virtual GlTexture& pictureOf(int layer) = 0;

protected:
    ~LayerPictures() = default;
};

void setBlending(BlendMode mode);
void clearTarget(Color color, float alpha);

class QuadDrawer {
public:
    explicit QuadDrawer(GlContext& context);

    void draw(const Layer& layer, const Frame& frame, bool is_screen, LayerPictures& pictures);
    // The quads that reach into `area`, in pixels of the layer, and that no opaque quad hides there. Gives
    // how many that is.
    int drawWithin(const Layer& layer, const Frame& frame, const Rect& area, bool is_screen,
                   LayerPictures& pictures);
    // A whole target's picture over a whole target, unblended, as it is: `picture` is a layer's.
    void copyWhole(GlTexture& picture, const Layer& onto);

    GlTexture& uploaded(TexturePage& page);
    // Draws one quad that covers the whole target, as a filter pass does, with whatever program is in use.
    void drawWholeTarget();

    int drawCalls() const { return draw_calls_; }
    void startCounting() { draw_calls_ = 0; }
    // Gives back to the system what the heap keeps of the pictures handed to the driver, once that is
    // worth the time.
    void releaseHandedOver();

private:
    GlContext& context_;
    QuadStream stream_;
    // By whether it is textured, then whether it is recoloured.
    QuadProgram quad_programs_[2][2] = {{{false, false}, {false, true}}, {{true, false}, {true, true}}};
    QuadProgram exact_program_{true, false, true};
    // The quads of one area.
    Layer culled_;
    int draw_calls_ = 0;
    // Of the pictures handed to the driver since the heap last gave back what they leave free.
    std::size_t handed_over_bytes_ = 0;
};

}  // namespace apsis
