// The pop with which dialogs and hints open and close.
#include "anim/effect_support.h"
#include "audio/sound_effect.h"
#include "base/clock.h"
#include "core/functor.h"

namespace apsis {
namespace {

using namespace effects;

constexpr double kDefaultTime = 0.1;
// With pi cut short, and not kPi: the angles that the content was made with.
constexpr double kRadiansPerDegree = 3.141592 / 180;
constexpr double kSubstituteAlpha = 0.3;

// Attached to a sprite once its pivot has been moved.
struct PivotCentered {};

// Lets zooms and turns go about the middle without shifting the sprite: one of 200 by 100 at (10,
// 20) gets the pivot (100, 50) and the position (110, 70). The marker stays attached, since a
// second pass would add the half size again.
void centerPivotOnce(UISprite& sprite) {
    if (sprite.findAttachment<PivotCentered>()) return;
    sprite.attachment<PivotCentered>();
    const Point half = Point(sprite.ww(), sprite.hh()) / 2;
    sprite.setPivot(half.x, half.y);
    sprite.setPosition(sprite.x() + half.x, sprite.y() + half.y);
}

// Builds one pop. Each track runs between its value when away and its value at rest, either way.
class Pop {
public:
    // The options are kept by reference and have to outlive this object.
    Pop(bool hide, const PopOptions& options)
        : hide_(hide),
          options_(options),
          timing_{orDefault(options.time, kDefaultTime), hide ? orDefault(options.delay_hide, 0) : 0},
          animation_(hide ? newAnimation() : newPreciseAnimation()) {}

    double time() const { return timing_.time; }

    void playOn(UISprite& sprite) {
        // addAlpha() takes a value below zero as no track, so by default alpha is left alone here.
        addAlpha(-1, 1);
        addScale(PROPERTY_SCALE, 1);
        addOffset(PROPERTY_R, orDefault(options_.angle_from, 0) * kRadiansPerDegree);
        addOffsets();
        (hide_ ? animation_->addSelfdestruction() : animation_->addStop()).playOn(&sprite);
    }

    void playOnSubstitute(UISprite& substitute) {
        addAlpha(0, kSubstituteAlpha);
        // Axis by axis, as the picture was stretched to fit the sprite and its two scales may
        // differ.
        addScale(PROPERTY_SCALE_X, substitute.scaleX());
        addScale(PROPERTY_SCALE_Y, substitute.scaleY());
        addOffsets();
        animation_->addSelfdestruction().playOn(&substitute);
    }

private:
    void add(AnimProperty property, double away, double at_rest) {
        addChange(*animation_, property, hide_ ? Interval{at_rest, away} : Interval{away, at_rest}, timing_);
    }

    // With size_from 0.5 and size_hide 1.2, opening starts at 0.5 and closing ends at 1.2; without
    // size_hide, closing ends at 0.5 too.
    double awayValue(std::optional<double> from, std::optional<double> when_hiding, double fallback) const {
        const double value = orDefault(from, fallback);
        return hide_ ? orDefault(when_hiding, value) : value;
    }

    void addAlpha(double fallback, double at_rest) {
        if (const double away = awayValue(options_.alpha_from, options_.alpha_hide, fallback); away >= 0)
            add(PROPERTY_ALPHA, away, at_rest);
    }

    // A size of 0 counts as no zoom, whereas an alpha of 0 is a real end value.
    void addScale(AnimProperty property, double at_rest) {
        if (const double away = awayValue(options_.size_from, options_.size_hide, 0); away > 0)
            add(property, away, at_rest);
    }

    void addOffset(AnimProperty property, double away) {
        if (away != 0) add(property, away, 0);
    }

    void addOffsets() {
        addOffset(PROPERTY_X_REL, orDefault(options_.x_from, 0));
        addOffset(PROPERTY_Y_REL, orDefault(options_.y_from, 0));
    }

    bool hide_;
    const PopOptions& options_;
    Timing timing_;
    Ref<zunTimelineAnimation> animation_;
};

// A picture laid exactly over the sprite, or null when there is to be none or it cannot be made.
Ref<UISprite> addSubstitute(UISprite& sprite, const std::string& picture) {
    if (picture.empty() || !sprite.parent()) return nullptr;
    Ref<UISprite> substitute = centeredPicture(picture);
    if (!substitute) return nullptr;
    const double width = sprite.ww();
    const double height = sprite.hh();
    // A sprite of 300 by 150 and a picture of 100 by 100 give scales of 3 and 1.5, which
    // playOnSubstitute() reads back as the values at rest.
    substitute->setScale(width / substitute->ww(), height / substitute->hh());
    substitute->setPosition(sprite.x() + width / 2, sprite.y() + height / 2);
    sprite.parent()->addChild(substitute);
    return substitute;
}

void popIn(UISprite& sprite, const PopOptions& options) {
    Pop pop(false, options);
    // The full length, as an opening pop has no delay; the sound comes at its end.
    const double duration_ms = pop.time() * kMsPerSecond;
    if (!options.sound_in.empty())
        zunFunctor::delayCall(duration_ms, [sound = options.sound_in] { zunSoundEffect::soundPlay(sound); });

    if (const auto substitute = addSubstitute(sprite, options.anim_fake)) {
        sprite.setVisible(false);
        // The closure holds a reference, so the sprite lives until it is shown.
        zunFunctor::delayCall(duration_ms, [shown = Ref(&sprite)] { shown->setVisible(true); });
        pop.playOnSubstitute(*substitute);
    } else {
        centerPivotOnce(sprite);
        pop.playOn(sprite);
    }
}

void popOut(UISprite& sprite, const PopOptions& options) {
    if (!options.sound_out.empty() && !sprite.anydata[BasicAnims::kSkipCloseSoundKey].truthy())
        zunSoundEffect::soundPlay(options.sound_out);
    // At once, so that a closing dialog takes no more presses during the delay and the animation.
    sprite.setTouchable(false);

    // Before onClose, which may take the sprite from its parent, and without a parent no picture
    // can be laid over it.
    const auto substitute = addSubstitute(sprite, options.anim_fake);
    if (!substitute) centerPivotOnce(sprite);
    if (options.onClose) options.onClose();

    Pop pop(true, options);
    if (substitute) {
        pop.playOnSubstitute(*substitute);
        // The picture carries the effect alone, so the sprite need not wait for the end.
        UISprite::unchild(&sprite);
    } else {
        pop.playOn(sprite);
    }
}

}  // namespace

// The parameter holds a reference for the whole call; popIn() and popOut() take the sprite by
// plain reference and rely on it when onClose drops other owners.
void BasicAnims::inoutByPop(Ref<UISprite> sprite, bool hide, const PopOptions& options) {
    if (!sprite) return;
    // `onClose` may dispose the sprite, and with it the closure that holds the caller's options.
    (hide ? popOut : popIn)(*sprite, PopOptions(options));
}

}  // namespace apsis
