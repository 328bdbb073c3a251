// A stage with one sprite on it, a small picture in the cache, and a clock that the test moves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "base/clock.h"
#include "base/number.h"
#include "display/sprite.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene.h"
#include "support/core_environment.h"

namespace apsis {

// Sets up the headless platform, scene and core for a test, with `root` on the stage and `sprite`
// inside it. Time moves in two ways: `advance` and `jumpTo` make one frame of a chosen length,
// while `runFrames` and `runFor` make a series of regular ones. Choose the second way where an
// effect must act many times, since one long jump gives it a single frame.
class AnimationFixture : public ::testing::Test {
protected:
    using Reading = double (Node::*)() const;

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    static constexpr const char* kDot = "dot";  // a white square
    static constexpr int kDotSize = 10;

    explicit AnimationFixture(bool gl = false) : platform({.gl = gl}) {
        zunAssetMan::assetSetTexture(kDot, whiteSquare());
        scene.stage().addChild(root);
        sprite = addSprite();
    }

    // A frame runs after the root is detached, while the scene, core and textures still exist for
    // whatever reacts to the removal.
    ~AnimationFixture() override {
        UISprite::unchild(root);
        runFrames(1);
        zunAssetMan::finalize();
    }

    static Ref<Texture> whiteSquare() {
        Pixels pixels(kDotSize, kDotSize);
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), 0xFF);
        return Texture::fromPixels(std::move(pixels));
    }

    Ref<UISprite> addSprite(Color color = kWhite) {
        const auto added = UISprite::create("subject");
        added->addChild(make<Quad>(kWidth, kHeight, color));
        root->addChild(added);
        return added;
    }

    // The children that effects have added.
    static std::vector<Ref<UISprite>> spawned(const Node& parent) {
        std::vector<Ref<UISprite>> found;
        for (const auto& child : parent.children()) {
            // The `Quad` inside a subject and the subjects themselves are not counted, so a fresh
            // sprite or root gives an empty list.
            if (auto picture = child.as<UISprite>(); picture && picture->inner_image)
                found.push_back(picture);
        }
        return found;
    }

    // One frame, that much later.
    void advance(double seconds) {
        // The clock takes whole milliseconds, so 0.0004 s would not move it. Timers run before the
        // scene advances.
        core.clock.advance(std::round(seconds * 1000));
        zunFunctor::runFrame();
        scene.advance(seconds);
    }

    // One frame, that long after the test began.
    void jumpTo(double seconds) { advance(seconds - static_cast<double>(core.clock.tickMs()) / 1000); }

    void runFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            core.frame();
            scene.advance();
        }
    }

    void runFor(double seconds) { runFrames(toInt(seconds * kTicksPerSecond)); }

    // Times count from the start of the test and must rise, because `jumpTo` advances by the
    // difference.
    void expectCourse(Reading read, std::initializer_list<Keyframe> course) {
        for (const Keyframe& expected : course) {
            jumpTo(expected.time);
            EXPECT_NEAR((*sprite.*read)(), expected.value, 1e-6) << "at " << expected.time << " s";
        }
    }

    static std::size_t timerCount() { return zunFunctor::timeouts_queue().size(); }

    // Declared first, so it is built before the scene and core and destroyed after them.
    HeadlessPlatform platform;
    Scene scene;
    CoreEnvironment core;
    Ref<UISprite> root = UISprite::create("root");
    Ref<UISprite> sprite;
};

}  // namespace apsis
