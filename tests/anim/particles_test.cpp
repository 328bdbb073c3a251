#include <gmock/gmock.h>

#include "anim/animation_fixture.h"
#include "anim/pd_wrapper.h"
#include "assets/embedded_asset.h"
#include "assets/game_packs.h"

namespace apsis {
namespace {

class Particles : public AnimationFixture {
protected:
    explicit Particles(bool gl = false) : AnimationFixture(gl) { addGameRespacks(); }

    Ref<ParticleSystem> addSystem(std::string_view pex) {
        const auto system =
            make<ParticleSystem>(EmitterConfig::read(*XmlNode::parse(pex)).value(), whiteSquare());
        root->addChild(system);
        return system;
    }
};

struct DrawnParticles : Particles {
    DrawnParticles() : Particles(true) {
        sprite->addChild(make<Quad>(Scene::kWidth, Scene::kHeight, kBlack));
    }
};

TEST_F(DrawnParticles, AParticleFliesFallsGrowsAndChangesColour) {
    const auto system = addSystem(R"(<emitter burst="1" rate="0">
        <life value="2"/> <angle value="90"/> <speed value="100"/> <gravity x="200"/>
        <size start="10" end="30"/> <color start="#FF0000" end="#0000FF"/>
    </emitter>)");
    PDWrapper::startPE(system, 300, 300, 0.01);
    runFor(1);
    const Pixels picture = scene.capture();
    EXPECT_NEAR(redOf(picture.argbAt(408, 392)), 128, 2);
    EXPECT_NEAR(blueOf(picture.argbAt(392, 408)), 128, 2);
    EXPECT_EQ(redOf(picture.argbAt(412, 400)), 0);
}

TEST_F(DrawnParticles, ManyParticlesAreOneDrawCallAndAddNothingToBounds) {
    sprite->setVisible(false);
    const Rect bounds = root->bounds();
    const auto system = addSystem(R"(<emitter capacity="500" rate="1e9"><speed value="50"/></emitter>)");
    PDWrapper::startPE(system, 1400, 100);
    system->setX(-1000);
    runFrames(10);
    scene.capture();
    EXPECT_EQ(scene.stats().quads, 500);
    EXPECT_EQ(scene.stats().draw_calls, 1);
    system->setX(0);
    EXPECT_EQ(root->bounds(), bounds);
}

TEST_F(Particles, LongStepsGiveTheSameCrowdAsFrames) {
    constexpr std::string_view kPex = R"(<emitter rate="20"><life value="1.225"/></emitter>)";
    const auto by_frames = addSystem(kPex);
    PDWrapper::startPE(by_frames);
    runFor(10);
    const auto ahead = addSystem(kPex);
    PDWrapper::startPE(ahead, 0, 0, 0.1);
    PDWrapper::fastForwardPE(ahead, 20, 0.5);
    EXPECT_NEAR(ahead->numParticles(), 24, 1);
    EXPECT_NEAR(by_frames->numParticles(), 24, 1);
    EXPECT_TRUE(ahead->isEmitting());
}

TEST_F(Particles, EveryEmbeddedEmitterShowsEvenTheShortestBurstAndThenRemovesItself) {
    int emitters = 0;
    for (const auto& [name, asset] : EmbeddedAsset::index()) {
        if (!asset.file().ends_with(".pex")) continue;
        ++emitters;
        const auto system = PDWrapper::constructPE(name, kDot, sprite);
        ASSERT_TRUE(system) << name;
        PDWrapper::startPE(system, 0, 0, 0.01);
        runFrames(2);
        EXPECT_GT(system->numParticles(), 0) << name;
        runFor(13);
        EXPECT_TRUE(system->isDisposed()) << name;
    }
    EXPECT_GT(emitters, 0);
    EXPECT_EQ(sprite->numChildren(), 1);
    EXPECT_TRUE(scene.frame.empty());
}

TEST_F(Particles, AMissingPartGivesAWarningAndAHarmlessNull) {
    PDWrapper::startPE(PDWrapper::constructPE("missing", kDot, sprite));
    PDWrapper::fastForwardPE(PDWrapper::constructPE("block_hit", "missing", sprite), 1, 1);
    EXPECT_THAT(core.warnings,
                ::testing::ElementsAre("PDWrapper: cant create pex", "PDWrapper: cant create pex"));
    EXPECT_FALSE(EmitterConfig::read(*XmlNode::parse("<html/>")));
}

TEST_F(Particles, SystemsFollowASpriteAndEndWithItOrWithTheirLayer) {
    const auto trail = [&] {
        const auto system = PDWrapper::constructPE("bo_ballfl", kDot, root);
        PDWrapper::startPE(system);
        PDWrapper::followTo(system, sprite, 20, {.roff = 1, .xoff = 5});
        return system;
    };
    const auto stopped = trail();
    sprite->setPosition(30, 40);
    runFrames(2);
    EXPECT_EQ(stopped->emitter, Point(35, 40));
    EXPECT_EQ(stopped->config.angle.value, 1);
    PDWrapper::followStop(sprite);
    runFrames(2);
    EXPECT_TRUE(stopped->isDisposed());
    EXPECT_EQ(timerCount(), 0u);

    const auto orphaned = trail();
    const auto still = PDWrapper::constructPE("bo_ballfl", kDot, root);
    PDWrapper::updatePE(still, {.startSize = 77});
    sprite->removeFromParent();
    EXPECT_TRUE(orphaned->isDisposed());
    EXPECT_FALSE(still->isDisposed());
    EXPECT_NE(trail()->config.start_size, 77);
    root->removeFromParent();
    EXPECT_TRUE(still->isDisposed());
}

}  // namespace
}  // namespace apsis
