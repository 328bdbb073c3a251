/*
 * Draws the start-up bar, spinner and frame animation, building each one when it is first needed.
 * show() both builds and updates them: it takes the bar's fraction from the caller, while the
 * spinner and the frames follow a separate time that only creep() advances. So a plain progress
 * call moves the bar alone, and repeated creep() calls keep the rest in motion.
 */
#include "app/startup/progress_display.h"

#include "assets/asset_man.h"
#include "base/number.h"
#include "display/align_util.h"
#include "scene/scene.h"

namespace apsis {
namespace {

// An empty bar would look like a missing one.
constexpr double kLeastFill = 0.02;
constexpr double kSpinnerDegreesPerUnit = 100;

// At 0.25 a 200 by 50 bar filling upwards gives {0, 37.5, 200, 12.5}, its lowest quarter.
Rect filledPart(Point size, double fraction, PreloaderSettings::Direction direction) {
    using Direction = PreloaderSettings::Direction;
    const Point part = size * fraction;
    switch (direction) {
        case Direction::kDown: return {0, 0, size.x, part.y};
        case Direction::kUp: return {0, size.y - part.y, size.x, part.y};
        case Direction::kRight: return {0, 0, part.x, size.y};
        case Direction::kLeft: return {size.x - part.x, 0, part.x, size.y};
    }
    return {};
}

Point cornerForCenter(Point center, Point size) {
    return {std::trunc(center.x - size.x / 2), std::trunc(center.y - size.y / 2)};
}

}  // namespace

Point ProgressDisplay::screenPoint(double x_fraction, double y_fraction) {
    return zunAlignUtil::rectInsidePos(scene().overlay().area(), x_fraction, y_fraction);
}

Ref<Image> ProgressDisplay::addCentered(Node& parent, std::string_view picture, Point center) {
    const Ref<Texture> texture = picture.empty() ? nullptr : zunAssetMan::requireTexture(picture);
    if (!texture) return nullptr;
    Ref<Image> image = make<Image>(texture);
    image->name = picture;
    image->setPosition(cornerForCenter(center, image->size()));
    parent.addChild(image);
    return image;
}

void ProgressDisplay::show(double fraction, std::optional<Point> bar_place, bool forced) {
    if (!spinner_) buildSpinner();
    if (!bar_ && bar_place) buildBar(*bar_place);
    if (bar_) {
        // An equal fraction passes, which creep() relies on. A lower one also leaves the frames
        // and the spinner as they are.
        if (fraction < fraction_ && !forced) return;
        fraction_ = fraction;
        fillBar(std::clamp(fraction, kLeastFill, 1.0));
    }

    if (!frame_holder_) buildFrames();
    // At time 0.034 and speed 200 the product 6.8 becomes 6, so of four frames number 2 shows.
    // With no frames the body is not entered, and % meets no zero.
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (frames_[i])
            frames_[i]->setVisible(i ==
                                   toUint(raw_time_ * look_.preloader_animframes->speed) % frames_.size());
    }
    if (spinner_) spinner_->setRotation(toInt(raw_time_ * kSpinnerDegreesPerUnit) % 360 * kPi / 180);
}

void ProgressDisplay::creep(double amount) {
    raw_time_ += amount;
    // Raised before the call, so that show() compares it with itself and does not take it for a
    // step back. It may pass 1; only the fill is limited.
    show(fraction_ += amount, std::nullopt, false);
}

Point ProgressDisplay::settingsBarPlace() const {
    const auto& [x_fraction, y_fraction, dx, dy] = look_.preloader_progress_bar_fracpos;
    return screenPoint(x_fraction, y_fraction) + Point(dx, dy);
}

void ProgressDisplay::buildSpinner() {
    if (look_.preloader_progress_bar_rotational_bmp.empty()) return;
    addCentered(*this, look_.preloader_progress_bar_rotational_bg, settingsBarPlace());
    spinner_ = make<Node>();
    // The node's origin is the turning point, so the picture is centred on that origin and not on
    // the bar's place.
    spinner_->setPosition(settingsBarPlace());
    addCentered(*spinner_, look_.preloader_progress_bar_rotational_bmp, {});
    addChild(spinner_);
}

void ProgressDisplay::buildBar(Point place) {
    if (look_.preloader_progress_bar_fg_bmp.empty()) return;
    const Ref<Texture> texture = zunAssetMan::requireTexture(look_.preloader_progress_bar_fg_bmp);
    if (!texture) return;
    addCentered(*this, look_.preloader_progress_bar_bg_bmp, place);
    bar_size_ = {texture->width(), texture->height()};
    bar_ = make<Node>();
    bar_->name = look_.preloader_progress_bar_fg_bmp;
    bar_->setPosition(cornerForCenter(place, bar_size_));
    addChild(bar_);

    const auto& grid = look_.preloader_progress_bar_fg_scale9frac;
    if (!grid) return bar_->addChild(make<Image>(texture));
    // The bar only ever changes in width, so the grid's rows need no slices of their own.
    const double left = std::trunc((*grid)[0] * bar_size_.x);
    // A width of 100 with fractions 0.2 and 0.5 gives the edges 0, 20, 70 and 100.
    const double edges[] = {0, left, left + std::trunc((*grid)[2] * bar_size_.x), bar_size_.x};
    for (int i = 0; i < 3; ++i) {
        bar_->addChild(make<Image>(texture->region(Rect::fromEdges(edges[i], 0, edges[i + 1], bar_size_.y))));
    }
}

void ProgressDisplay::buildFrames() {
    const auto& animation = look_.preloader_animframes;
    if (!animation) return;
    frame_holder_ = make<Node>();
    frame_holder_->setPosition(screenPoint(animation->fracpos[0], animation->fracpos[1]));
    addChild(frame_holder_);
    addCentered(*frame_holder_, animation->background, {});
    // A missing picture keeps its null slot, so the other frames keep their turns.
    for (const std::string& picture : animation->frames)
        frames_.push_back(addCentered(*frame_holder_, picture, {}));
}

void ProgressDisplay::fillBar(double fraction) {
    // Slices grow to the right whatever direction the settings give.
    if (look_.preloader_progress_bar_fg_scale9frac) return stretchSlices(bar_size_.x * fraction);
    bar_->setMask(filledPart(bar_size_, fraction, look_.preloader_progress_bar_dir));
}

void ProgressDisplay::stretchSlices(double width) {
    Node& middle = *bar_->childAt(1);
    const double left_cap = bar_->childAt(0)->width();
    const double caps = left_cap + bar_->childAt(2)->width();
    middle.setX(left_cap);
    // With caps of 20 and 30, a width of 80 gives a middle of 30 and scale 1. A width of 30 gives
    // a middle of 0, and the whole bar shrinks to 0.6.
    middle.setWidth(std::max(width - caps, 0.0));
    bar_->childAt(2)->setX(middle.bounds().right());
    bar_->setScaleX(width < caps ? width / caps : 1);
}

}  // namespace apsis
