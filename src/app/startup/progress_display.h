// The moving pieces of the start-up overlay: a filling bar, a spinner and a frame animation. Each is
// shown only if the settings name its pictures.
#pragma once

#include <optional>
#include <vector>

#include "core/configs.h"
#include "scene/image.h"

namespace apsis {

class ProgressDisplay : public Node {
public:
    explicit ProgressDisplay(PreloaderSettings look) : look_(std::move(look)) {}

    // The bar is built only once a place for it has been given, and never moves back unless forced.
    void show(double fraction, std::optional<Point> bar_place, bool forced);
    // Moves the bar, and the time that turns the spinner and the frames, by the same amount.
    void creep(double amount);

    // The point of the screen at these fractions.
    static Point screenPoint(double x_fraction, double y_fraction);
    // The named picture, added with its centre on a point. Null without a name or picture.
    static Ref<Image> addCentered(Node& parent, std::string_view picture, Point center);

private:
    Point settingsBarPlace() const;
    void buildSpinner();
    void buildBar(Point place);
    void buildFrames();
    void fillBar(double fraction);
    void stretchSlices(double width);

    PreloaderSettings look_;
    double fraction_ = 0;
    double raw_time_ = 0;
    Ref<Node> spinner_;
    // Holds the bar's one picture, or its three upright slices.
    Ref<Node> bar_;
    Point bar_size_;
    Ref<Node> frame_holder_;
    std::vector<Ref<Image>> frames_;
};

}  // namespace apsis
