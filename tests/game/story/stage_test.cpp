/*
 * Plays talks that put actors, backgrounds, effects and particles on the stage, and inspects the
 * sprites that result. Sprites are found by their slot or actor tag, and pictures lists what is
 * visible in drawing order. Most checks are made at a chosen moment, partway through a transition
 * and again after it, so the times passed to run are part of what is tested. A reference kept from
 * before a change shows whether a sprite was reused, is still leaving or has gone.
 */
#include "anim/basic_anims.h"
#include "game/story/talk_fixture.h"
#include "platform/image_codec.h"
#include "scene/particles.h"

namespace apsis {
namespace {

using TalkStage = TalkFixture;

TEST_F(TalkStage, ActorsChangeMoodsMoveAndLeave) {
    // These phrases carry ui_stay so that the talk waits for a tap on them even where they have no
    // text; otherwise several would pass at once.
    play(R"([{"at:left": "kira", "at:voice": {"url": "/p/hat.png"}, "@action": "ui_stay"},
             {"-<=:kira:joy": "a"},
             {"at:right": {"alias": "kira", "xoff": 10}, "at:left": {"text": "Табло"}, "@action": "ui_stay"},
             {"@action": "actor_clear,at:left;actor_autohide,kira,1;ui_stay"},
             {"at:left": "kira", "at:right": "/p/hat.png", "text": "b"},
             {"at:left": {"@animate": "vfl,t0,x0,t1,x-500,die"}, "@action": "scene_clear;ui_stay"}, {}])");
    EXPECT_THAT(pictures(), ElementsAre("body", "blink", "calm"));
    EXPECT_EQ(tagged("left")->scaleX(), -1);
    // Kept to show that a change of mood leaves the layers of the body in place, while a move to
    // the other side builds new ones.
    const Ref<UISprite> blink = shown(tagged("kira"))[1];

    advance();
    EXPECT_THAT(pictures(), ElementsAre("body", "blink", "joy", "hat", "icon2"));
    EXPECT_TRUE(blink->stage());

    advance();
    run(300);
    EXPECT_FALSE(blink->stage());
    // The right slot rests 200 from the edge, and an xoff of 10 brings it to 1366 - 190.
    EXPECT_EQ(tagged("kira")->position(), Point(1366 - 190, 768 - 300));
    EXPECT_THAT(pictures(tagged("right")), ElementsAre("body", "blink", "joy", "hat"));
    EXPECT_EQ(shown<UIHtmlLabel>(tagged("left")).at(0)->original_text(), "Табло");

    advance();
    // The slot on the left has been cleared by now, while the autohide of one second still has 100
    // ms to go. The next 300 ms take it past that.
    run(900);
    EXPECT_TRUE(!tagged("left") && tagged("kira"));
    run(300);
    EXPECT_FALSE(tagged("kira"));

    advance();
    // The tag is lost as soon as the actor starts to leave, so the sprite has to be held here to
    // follow it.
    const Ref<UISprite> leaving = tagged("kira");
    EXPECT_THAT(pictures(leaving), ElementsAre("body", "blink", "calm"));
    advance();
    run(500);
    EXPECT_FALSE(tagged("kira") || tagged("right"));
    // Halfway through a one second move of -500, so 250 left of the resting place at 200. The
    // final die then takes the sprite off the stage.
    EXPECT_NEAR(leaving->x(), 200 - 250, 15);
    run(600);
    EXPECT_FALSE(leaving->stage());
}

TEST_F(TalkStage, EveryTransitionEndsOnTheNewBackground) {
    struct Case {
        const char* animate;
        Texts at_200_ms;
    };
    // The pictures are those visible 200 ms into the transition, from back to front. A mask that
    // cannot be loaded gives the same pair as the default, and with a splash_gradient the new
    // background is not there yet at that moment.
    const Case cases[] = {
        {"", {"day", "night"}},
        {"gradient_in,/p/mask.png?_with(edge:#f0f)_with(scaleX:-1),0.5", {"day", "night"}},
        {"splash_image,/p/splash.png,null", {"night", "day", "splash"}},
        {"splash_gradient,/p/mask.png,/p/splash.png,0.5", {"day", "splash"}},
        {"splash_gradient,/p/absent.png,/p/splash.png", {"day", "night"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.animate);
        play(fmt::format(
            R"json([{{"scene": "%(day)", "text": "a"}}, {{"scene": {{"url": "%(night)", "@animate": "{}"}}}}])json",
            test.animate));
        EXPECT_EQ(tagged("scene")->alpha(), 1);
        advance();
        run(200);
        EXPECT_EQ(pictures(), test.at_200_ms);
        // The gradient works through a filter on the scene, which has to be gone once the
        // transition is over.
        EXPECT_EQ(static_cast<bool>(tagged("scene")->filter()),
                  std::string_view(test.animate).starts_with("gradient"));
        run(2000);
        EXPECT_THAT(pictures(), ElementsAre("night"));
        EXPECT_EQ(tagged("scene")->alpha(), 1);
        EXPECT_FALSE(tagged("scene")->filter());
    }
}

TEST_F(TalkStage, ASlowBackgroundNeverReplacesALaterOne) {
    // Holds the answer back so that the first background arrives after the second is already in
    // place.
    HeadlessHttp::Reply reply;
    machine.http().routeDeferred("http://slow/",
                                 [&](const HttpRequest&, HeadlessHttp::Reply later) { reply = later; });
    play(R"([{"scene": "http://slow/a.png"}, {"scene": "/p/day.png", "text": "a"}, {"scene": {}}])");
    run(100);
    // The late picture is a valid one, so it is refused for its age and not for its content.
    reply({.body = *encodePng(Pixels(4, 4))});
    run(1500);
    EXPECT_EQ(tagged("scene")->spr_dbgname, "/p/day.png");

    // An empty scene record removes the background.
    advance();
    run(500);
    EXPECT_THAT(pictures(), IsEmpty());
}

TEST_F(TalkStage, EffectsAndParticlesApply) {
    machine.http().route("http://fx/", [](const HttpRequest&) {
        // Bytes of a particle description from the game's own assets stand behind the address that
        // the talk uses.
        return HttpResponse{.body = zunAssetMan::assetByteArray("block_hit").value()};
    });
    zunAssetMan::preloadPrepare({});
    zunAssetMan::preloadEnqAsset("http://fx/a.pex");
    zunAssetMan::preloadStart();
    run(200);

    play(R"json([{"scene": {"url": "/p/day.png", "@effect": "scale,2;tint,#f00,0.5;blur,3;blend_mul"},
        "at:left": {"url": "/p/body.png", "@effect": "tint,#f00,0,0,-1;blend_screen"},
        "at:right": {"url": "http://fx/a.pex?_with(partickle:plin_dot1)_with(effect:blend_add)"}}])json");
    EXPECT_EQ(tagged("scene")->scaleX(), 2);
    const Ref<BlurFilter> blur = tagged("scene")->filter().as<BlurFilter>();
    // The value 3 does not reach the strength, which stays at 1; it lowers the resolution to a
    // third.
    EXPECT_EQ(blur->blur(), Point(1, 1));
    EXPECT_DOUBLE_EQ(blur->resolution(), 1.0 / 3);
    EXPECT_EQ(tagged("scene")->blendMode(), BlendMode::Multiply);
    EXPECT_NE(*tagged("left")->filter()->colorMatrix(), ColorMatrix());
    EXPECT_EQ(tagged("left")->blendMode(), BlendMode::Screen);
    // The blend mode is set on the node that holds the particles, not on the particle system.
    EXPECT_EQ(shown<ParticleSystem>(tagged("right")).at(0)->parent()->blendMode(), BlendMode::Add);
}

// A blur is always as strong; its value coarsens the pixels it is drawn on, and one of 1 or less keeps all.
TEST_F(TalkStage, ABlurValueOfOneOrLessKeepsTheFullResolution) {
    play(R"json([{"scene": {"url": "/p/day.png", "@effect": "blur,0"},
        "at:left": {"url": "/p/body.png", "@effect": "blur"},
        "at:right": {"url": "/p/body.png", "@effect": "blur,0.5"}}])json");
    for (const char* tag : {"scene", "left", "right"}) {
        const Ref<BlurFilter> blur = tagged(tag)->filter().as<BlurFilter>();
        ASSERT_TRUE(blur) << tag;
        EXPECT_EQ(blur->blur(), Point(1, 1)) << tag;
        EXPECT_EQ(blur->resolution(), 1) << tag;
    }
}

TEST_F(TalkStage, AnAnimationTakesOverWhereTheLastLeftOff) {
    play(R"([{"at:right": "kira", "@action": "actor_bind2vfl,kira,t0,x0,t0.1,x100,t9,x100;ui_stay"},
             {"@action": "actor_bind2vfl,kira,t0,x-100,t9,x-100;ui_stay"}, {"@action": "actor_bind2vfl,kira,null"}])");
    constexpr double kRest = 1366 - 200;
    run(300);
    advance();
    // Straight after the tap the actor is still near the 100 where the first animation held it,
    // although the new one begins at -100. It has to glide there instead of jumping, and has
    // arrived 600 ms later.
    EXPECT_NEAR(tagged("kira")->x(), kRest + 100, 20);
    run(600);
    EXPECT_EQ(tagged("kira")->x(), kRest - 100);
    // A null ends the animation and puts the actor back at rest at once, without a glide.
    advance();
    EXPECT_EQ(tagged("kira")->x(), kRest);
    EXPECT_FALSE(BasicAnims::isInAnims(tagged("kira")));
}

}  // namespace
}  // namespace apsis
