/*
 * Checks the busy signs: a full overlay, a spinner and a wait mark at the last tap. The overlay is
 * reached through replaceable hooks, which the fixture points at a list of calls, while the
 * spinner and the mark are counted as children of the alerts layer. Time moves only when a test
 * advances it.
 */
#include "ui/game_anims.h"

#include <gmock/gmock.h>

#include "anim/animation_fixture.h"
#include "display/modality.h"
#include "display/state_man.h"
#include "ui/button.h"

namespace apsis {
namespace {

using testing::ElementsAre;

class BusyIndicators : public AnimationFixture {
protected:
    BusyIndicators() {
        zunMixins::STAGE_GPU = &scene.stage();
        for (const char* name : {"miniprl_arc", "miniprl_bg", "skill_wait"}) {
            zunAssetMan::assetSetBitmapData(name, make<Bitmap>(100, 100));
        }
        GameAnims::overlay.preloaderLock = [this](std::string_view id) { note("lock ", id); };
        GameAnims::overlay.preloaderUnlock = [this](std::string_view id) { note("unlock ", id); };
        GameAnims::overlay.preloaderShowProgressBar = [this](double at) { note("bar ", numberToText(at)); };
    }
    // The stage pointer and the hooks are global, and the hooks capture this fixture, so they must
    // be cleared before it is gone.
    ~BusyIndicators() override {
        zunStateMan::reset();
        zunMixins::STAGE_GPU = nullptr;
        GameAnims::overlay = {};
    }

    void note(std::string what, std::string_view detail) { overlay_calls.push_back(what.append(detail)); }
    static Ref<UISprite> alerts() { return zunStateMan::overlayLayer("alerts"); }

    std::vector<std::string> overlay_calls;
};

TEST_F(BusyIndicators, TheOverlayShutsOutTapsUntilItEnds) {
    // A negative progress opens the overlay, a fraction moves its bar and 2 closes it. Only the
    // fraction reaches the bar hook.
    GameAnims::showAnimatedPreloader("station", -2);
    GameAnims::showAnimatedPreloader("station", 0.5);
    EXPECT_THAT(Modality::modalLockTags(), ElementsAre("hardpreload"));
    GameAnims::showAnimatedPreloader("station", 2);
    EXPECT_TRUE(Modality::modalLockTags().empty());
    EXPECT_THAT(overlay_calls, ElementsAre("lock station", "bar 0.5", "unlock station"));
}

TEST_F(BusyIndicators, ThereIsOneSpinnerHoweverManyShowOrHideIt) {
    // Hiding a spinner that was never shown does nothing, so no unlock is recorded for it.
    GameAnims::showAnimatedPreloader2(0);
    GameAnims::showAnimatedPreloader2(0.5, "10%");
    GameAnims::showAnimatedPreloader2(0.5, "20%");
    ASSERT_EQ(alerts()->numChildren(), 2);

    const Node* arc = alerts()->childAt(1)->children().back().get();
    const double angle = arc->rotation();
    runFor(1);
    EXPECT_NEAR(arc->rotation() - angle, 1, 0.1);
    // The arc turns about its own centre. Turning about its corner would carry the centre away
    // from (50, 50).
    EXPECT_LT(distance(arc->boundsIn(nullptr).center(), {50, 50}), 0.01);

    GameAnims::showAnimatedPreloader2(0);
    GameAnims::showAnimatedPreloader2(0);
    EXPECT_EQ(alerts()->numChildren(), 0);
    // Two shows and two hides give one lock and one unlock.
    EXPECT_THAT(overlay_calls, ElementsAre("lock prlStart", "unlock prlStart"));
}

TEST_F(BusyIndicators, TheWaitMarkFadesOnARecentTapOnly) {
    UIButton::setLastActiveTapZone(Rect(100, 200, 40, 20));
    GameAnims::animateSkipFromLastButton();
    ASSERT_EQ(alerts()->numChildren(), 1);
    // The mark sits at the middle of the zone: 100 + 40 / 2 and 200 + 20 / 2.
    EXPECT_EQ(alerts()->childAt(0)->bounds().center(), Point(120, 210));
    runFor(1.5);
    EXPECT_NEAR(alerts()->childAt(0)->alpha(), 0.5, 0.1);
    runFor(0.6);
    EXPECT_EQ(alerts()->numChildren(), 0);

    // With no recent tap there is no place for the mark, and the call adds nothing.
    advance(600);
    GameAnims::animateSkipFromLastButton();
    EXPECT_EQ(alerts()->numChildren(), 0);
}

}  // namespace
}  // namespace apsis
