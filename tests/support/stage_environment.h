// A stage with a pointer, timers and a host on virtual time, and the game's embedded files: for tests of
// sprites and widgets. The managers live as long as the process, so each test needs a process of its own.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/asset_man.h"
#include "assets/game_packs.h"
#include "display/state_man.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene.h"
#include "support/core_environment.h"
#include "support/fake_host.h"

namespace apsis {

class StageEnvironment : public testing::Test {
protected:
    explicit StageEnvironment(bool gl = false) : machine({.gl = gl}) {
        zunConfigs::STAGE_W = Scene::kWidth;
        zunConfigs::STAGE_H = Scene::kHeight;
        addGameRespacks();
        layer = zunStateMan::overlayLayer(kLayer);
        zunLaterEvent::pumpQueue();
        standing_timers = zunFunctor::timeouts_queue().size();
    }
    ~StageEnvironment() override { zunStateMan::reset(); }

    void frame() {
        core.clock.advanceOneTick();
        machine.poll();
        zunFunctor::runFrame();
        stage.advance();
    }
    void run(double ms) {
        for (int ticks = 0; ticks < ms * kTicksPerSecond / kMsPerSecond; ++ticks) frame();
    }

    void hover(Point point) {
        machine.input().moveTo(point.x, point.y);
        frame();
    }
    void tap(Point point) {
        machine.input().click(point.x, point.y);
        frame();
    }
    void tap(const Ref<Node>& node) { tap(node->boundsIn(nullptr).center()); }

    // A sprite that draws a rectangle.
    static Ref<UISprite> box(double width, double height) {
        return UISprite::wrapAroundSprite(make<Quad>(width, height));
    }
    Ref<UISprite> shownBox(const Rect& area) {
        const Ref<UISprite> sprite = box(area.width, area.height);
        sprite->setPosition(area.topLeft());
        layer->addChild(sprite);
        return sprite;
    }

    std::size_t timerCount() const { return zunFunctor::timeouts_queue().size() - standing_timers; }

    static constexpr const char* kLayer = "screen";

    HeadlessPlatform machine;
    Scene stage;
    CoreEnvironment core;
    FakeHost host;
    Ref<UISprite> layer;
    std::size_t standing_timers = 0;  // The deferred tasks' pump, which never ends.
};

inline std::ostream& operator<<(std::ostream& out, Point point) {
    return out << "(" << point.x << ", " << point.y << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.width << " x " << rect.height << " at " << rect.topLeft();
}

}  // namespace apsis
