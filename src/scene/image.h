// The two leaves that most screens are made of: a coloured rectangle and a picture.
#pragma once

#include "base/color.h"
#include "scene/node.h"
#include "scene/texture.h"

namespace apsis {

class Quad : public Node {
public:
    Quad(double width, double height, Color color = kWhite);

    // Of a picture, this is a tint that multiplies its colours.
    Color color() const { return color_; }
    void setColor(Color color);
    // The unscaled size.
    Point size() const { return size_; }
    void resize(double width, double height);

protected:
    std::optional<Rect> contentBounds() const override { return Rect(0, 0, size_.x, size_.y); }
    void paint(Painter& painter) override;

private:
    Point size_;
    Color color_;
};

class Image : public Quad {
public:
    // Has the texture's size. Without a texture it draws nothing.
    explicit Image(Ref<Texture> texture);

    const Ref<Texture>& texture() const { return texture_; }
    // Keeps the size and stretches the new picture to it; fitToTexture() adopts the picture's.
    void setTexture(Ref<Texture> texture);
    void fitToTexture();

    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);
    // For text: while drawn upright at about its own density, the picture lands on whole screen pixels.
    void setPixelSnapping(bool snapping);

    void dispose() override;

protected:
    void paint(Painter& painter) override;

private:
    Ref<Texture> texture_;
    bool smoothing_ = true;
    bool pixel_snapping_ = false;
};

}  // namespace apsis
