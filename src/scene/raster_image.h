// A picture that is made at the screen's own pixel density, so it is sharp in a window of any size. It is
// made only when it is drawn: a text that changes while nobody sees it costs no pixels.
#pragma once

#include <functional>

#include "scene/node.h"
#include "scene/texture.h"

namespace apsis {

class RasterImage : public Node {
public:
    // Gives the picture at `density` pixels to a logical one, or null for none.
    using Source = std::function<Ref<Texture>(double density)>;

    // The node measures `area`, and the picture is drawn from its corner.
    void show(const Rect& area, Source source);
    // At the present density.
    const Ref<Texture>& texture();

    void dispose() override;

protected:
    std::optional<Rect> contentBounds() const override { return area_; }
    void paint(Painter& painter) override;

private:
    Rect area_;
    Source source_;
    Ref<Texture> texture_;
    double density_ = 0;
};

}  // namespace apsis
