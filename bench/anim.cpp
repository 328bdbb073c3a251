// What running animations cost a frame, without drawing: keyframes, oscillators and particles.
#include <functional>
#include <string>

#include "anim/basic_anims.h"
#include "base/clock.h"
#include "core/number_util.h"
#include "display/sprite.h"
#include "platform/headless/headless_platform.h"
#include "scene/particles.h"
#include "scene/scene.h"
#include "support/measure.h"

namespace apsis {
namespace {

// The keyframe and flicker cases make this many sprites; the particle case makes one system with
// this capacity.
constexpr int kCount = 1000;
constexpr int kFrames = 600;

// Hands populate a fresh layer that is already on the stage, then reports the median time of a
// frame and the allocations. A Scene must exist before the call.
void measure(const std::string& name, const std::function<void(UISprite& layer)>& populate) {
    ManualClock clock;
    const auto layer = UISprite::create();
    scene().stage().addChild(layer);
    populate(*layer);

    // The clock moves first, so that the functors and the scene work at the new time.
    const std::function<void()> frame = [&] {
        clock.advanceOneTick();
        zunFunctor::runFrame();
        scene().advance();
    };
    bench::report(name + ".own_us", bench::medianUs(kFrames, frame));
    // A total over all 600 frames, not an average for one. It follows the timed run, so what was
    // allocated only in those earlier frames is left out.
    const auto allocations = bench::allocationsIn([&] {
        for (int count = 0; count < kFrames; ++count) frame();
    });
    bench::report(name + ".allocations", static_cast<double>(allocations));

    // The cases share one scene, so this layer must go before the next case is timed. The last
    // frame, without it, counts in neither figure.
    UISprite::unchild(layer);
    frame();
}

Ref<UISprite> addSprite(UISprite& layer) {
    const auto sprite = UISprite::create();
    layer.addChild(sprite);
    return sprite;
}

// Three looping tracks each, out of step with one another.
void addKeyframes(UISprite& layer) {
    for (int index = 0; index < kCount; ++index) {
        // The y track lasts 1 and the others 2, so y goes round twice in each of their rounds.
        zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG)
            ->addTrack(PROPERTY_X_REL, {{0, 0}, {1, 40}, {2, 0}}, DefaultLerper_EaseInOut)
            .addTrack(PROPERTY_Y_REL, {{0, 0}, {0.5, -20}, {1, 0}}, DefaultLerper_EaseOut)
            .addTrack(PROPERTY_ALPHA, {{0, 1}, {0.8, 1}, {1, 0.5}, {1.8, 0.5}, {2, 1}})
            .addJump(PROPERTY_X_REL)
            .addJump(PROPERTY_Y_REL)
            .addJump(PROPERTY_ALPHA)
            .setPhase({}, zunNumberUtil::randomFloat())
            .startOn(addSprite(layer));
    }
}

void addFlickers(UISprite& layer) {
    for (int index = 0; index < kCount; ++index) BasicAnims::decorateWithFlickering(addSprite(layer));
}

void addParticles(UISprite& layer) {
    const auto system =
        make<ParticleSystem>(EmitterConfig{.capacity = kCount, .life = {1, 0}, .speed = {50, 20}},
                             Texture::fromPixels(Pixels(8, 8)));
    layer.addChild(system);
    system->start();
    // Measuring a system refills its batch, as drawing would.
    scene().frame.connect(whileAlive(system, [](Node& node, double) { node.bounds(); }));
    // Steps ahead by 1, the first life figure, before any frame is timed, which keeps the start-up
    // out of the results.
    system->advanceTime(1);
}

}  // namespace
}  // namespace apsis

int main() {
    using namespace apsis;
    HeadlessPlatform platform;
    // Declared after the platform, so it is destroyed before it.
    Scene scene;
    measure("anim.1000", addKeyframes);
    measure("anim.flicker1000", addFlickers);
    measure("anim.particles1000", addParticles);
}
