#include "game/battle/participant/glide.h"

#include "anim/timeline_animation.h"
#include "base/clock.h"
#include "game/battle/participant/support.h"

namespace apsis {

namespace {

constexpr const char* kGlideTag = "bi_anim";
constexpr double kLeastMove = 2;
// The next place may be reported a frame late, and a glide that had ended by then would stutter.
constexpr double kSlackSeconds = 1.0 / kTicksPerSecond;

}  // namespace

Point stopGlide(UISprite& sprite) {
    for (const auto& glide : zunTimelineAnimation::getAllByTag(&sprite, kGlideTag)) {
        // It may not have had its turn in this frame yet.
        glide->tick();
        glide->stop();
    }
    return sprite.position();
}

void glideFrom(UISprite& sprite, Point from, double anim_ms) {
    if (!(anim_ms > 0) || !graphicsAtLeast(Graphics::k70) || battleLayout().replay_speed < 1) return;
    const double seconds = anim_ms / kMsPerSecond + kSlackSeconds;
    zunTimelineAnimation::create(kGlideTag)
        ->addTrack(PROPERTY_X, {{0, from.x}, {seconds, sprite.x()}})
        .addTrack(PROPERTY_Y, {{0, from.y}, {seconds, sprite.y()}})
        .playOn(&sprite);
}

bool isNoticeable(Point move) {
    return std::abs(move.x) > kLeastMove || std::abs(move.y) > kLeastMove;
}

}  // namespace apsis
