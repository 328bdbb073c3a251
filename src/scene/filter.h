// Effects on a node's whole subtree. A ColorFilter costs nothing; the others draw the subtree off screen
// and run GPU programs over it, again only when it or their parameters change.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "base/ref.h"
#include "scene/color_matrix.h"
#include "scene/texture.h"

namespace apsis {

// One run of a program over the picture. The program is GLSL ES 1.00 that defines `vec4 shade()`, which
// gives the premultiplied colour of one pixel, from these:
//
//     vec4 source(vec2 offset)     the pass's input, `offset` stage units (y down) from this pixel
//     vec4 original()              this pixel before the first pass
//     vec4 mapAt(vec2 place)       `map` at fractions of its size, clamped to its edges
//     vec2 v_place                 this pixel as fractions of the node's bounds on the stage, y down
//     vec2 u_size                  the size of those bounds in stage units
//     vec4 u_parameters[4]
struct FilterPass {
    static constexpr double kReachesAnywhere = std::numeric_limits<double>::infinity();

    // Compiled once and known by its address, so it must live for ever.
    const char* program = nullptr;
    std::array<std::array<float, 4>, 4> parameters{};
    Ref<Texture> map;
    // How far from a pixel, in stage units, source() may look. Within a finite reach a change to part of the
    // subtree is filtered again only around that part; a pass that may look anywhere is always run whole.
    double reach = kReachesAnywhere;
};

class Filter : public RefCounted {
public:
    // Appends the passes to run; with none, the subtree is drawn straight.
    virtual void addPasses(std::vector<FilterPass>&) const {}
    // How far, in stage units, the passes reach outside the node's bounds.
    virtual double padding() const { return 0; }
    // Below 1 for effects that can do with fewer pixels than the screen has.
    virtual double resolution() const { return 1; }
    // A change of colours that is applied in drawing.
    virtual const ColorMatrix* colorMatrix() const { return nullptr; }

protected:
    // Call after changing a parameter.
    static void requestRedraw();
};

// Adjustments add up, each applied after those before it; see ColorMatrix for their amounts.
class ColorFilter : public Filter {
public:
    explicit ColorFilter(const ColorMatrix& matrix = {}) : matrix_(matrix) {}

    void setMatrix(const ColorMatrix& matrix);
    void reset() { setMatrix({}); }
    void adjustBrightness(double amount) { append(ColorMatrix::brightness(amount)); }
    void adjustContrast(double amount) { append(ColorMatrix::contrast(amount)); }
    void adjustSaturation(double amount) { append(ColorMatrix::saturation(amount)); }
    void adjustHue(double amount) { append(ColorMatrix::hue(amount)); }
    void tint(Color color, double amount = 1) { append(ColorMatrix::tint(color, amount)); }

    const ColorMatrix* colorMatrix() const override { return &matrix_; }

private:
    void append(const ColorMatrix& next) { setMatrix(matrix_.then(next)); }

    ColorMatrix matrix_;
};

// A Gaussian blur; the amounts are its standard deviations in stage units. Without a resolution of its own,
// a wide blur is drawn on fewer pixels, as many as it can do with.
class BlurFilter : public Filter {
public:
    BlurFilter(double blur_x, double blur_y, std::optional<double> resolution = {})
        : resolution_(resolution) {
        setBlur(blur_x, blur_y);
    }

    Point blur() const { return blur_; }
    void setBlur(double blur_x, double blur_y);

    void addPasses(std::vector<FilterPass>& passes) const override;
    double padding() const override;
    double resolution() const override;

private:
    Point blur_;
    std::optional<double> resolution_;
};

// A blurred silhouette in one colour behind the subtree; an alpha above 1 makes it denser.
class GlowFilter : public Filter {
public:
    GlowFilter(Color color, double alpha, double blur) : color_(color), alpha_(alpha), blur_(blur) {}

    void setAlpha(double alpha);

    void addPasses(std::vector<FilterPass>& passes) const override;
    double padding() const override;

private:
    Color color_;
    double alpha_;
    double blur_;
};

}  // namespace apsis
