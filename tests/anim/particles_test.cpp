/*
 * Tests particle systems from the XML description to the drawn picture. EmitterConfig::read turns
 * the parsed XML into a config, a ParticleSystem runs it, and PDWrapper constructs, starts,
 * fast-forwards, attaches and deletes systems. Tests that look at pixels or draw statistics use
 * DrawnParticles, which turns on drawing; the others count particles or read the config. Small
 * descriptions are built with pex(), while the tests of assets go through constructPE, which needs
 * both a description and a picture. Particle numbers are random or depend on frame boundaries, so
 * they are mostly checked within a margin.
 */
#include <fmt/format.h>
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
        // value() throws when the description is refused, so a mistake in a test's XML shows up
        // here and not as an empty system later.
        const auto system =
            make<ParticleSystem>(EmitterConfig::read(*XmlNode::parse(pex)).value(), whiteSquare());
        root->addChild(system);
        return system;
    }
};

// A description as particle designer tools write it, with only the elements that the case needs.
std::string pex(std::string_view elements) {
    return "<?xml version=\"1.0\"?>\n<particleEmitterConfig>" + std::string(elements) +
           "</particleEmitterConfig>";
}

struct DrawnParticles : Particles {
    DrawnParticles() : Particles(true) {
        // A black backdrop over the whole scene, so that litCentre sees nothing bright but the
        // particles.
        sprite->addChild(make<Quad>(Scene::kWidth, Scene::kHeight, kBlack));
    }

    // The middle of what is lit.
    Point litCentre() {
        const Pixels picture = scene.capture();
        Point sum;
        int lit = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Color pixel = picture.argbAt(x, y);
                // The brightest channel decides, so a pure red or blue particle counts as much as
                // a white one.
                if (std::max({redOf(pixel), greenOf(pixel), blueOf(pixel)}) < 128) continue;
                // The half moves from a pixel's corner to its middle. A square of 10 around x =
                // 300 lights the pixels 295 to 304, whose middles average to exactly 300.
                sum += Point(x + 0.5, y + 0.5);
                ++lit;
            }
        }
        // With nothing lit there is no division by zero, and (-1, -1) is far from every centre the
        // tests expect.
        return lit ? sum / lit : Point(-1, -1);
    }
};

// One particle a lifespan of 2 s, from (300, 300), seen after 1 s. The format's y axis points up and its
// angles turn counterclockwise, so the screen shows them upside down.
TEST_F(DrawnParticles, EachKindOfMotionGoesWhereTheFormatSays) {
    constexpr std::string_view kOne = R"(<maxParticles value="1"/><particleLifeSpan value="2"/>
        <startParticleSize value="10"/><finishParticleSize value="10"/>)";
    // Places after t = 1 s, from speed * t + acceleration * t * t / 2. Thrown down: 100 downwards,
    // and 200 / 2 = 100 to the right, hence (400, 400). Pushed away: 100 + 100 would reach x =
    // 500, and the sum over frames stops a little short of it. Circling inwards: half of the 2 s
    // life has shrunk the radius from 100 to 50, and a quarter turn puts the particle straight
    // below the centre.
    const struct {
        const char* name;
        std::string_view elements;
        Point centre;
        double within = 2;
    } cases[] = {
        {"thrown down, blown right",
         R"(<angle value="-90"/><speed value="100"/><gravity x="200" y="0"/>)",
         {400, 400}},
        {"thrown right, falling", R"(<speed value="100"/><gravity x="0" y="-200"/>)", {400, 400}},
        {"pushed away", R"(<speed value="100"/><radialAcceleration value="200"/>)", {496.7, 300}},
        // Motion is summed a frame at a time, and the first frame has no direction yet to push it around.
        {"pushed around", R"(<speed value="100"/><tangentialAcceleration value="200"/>)", {368.9, 207.6}, 5},
        {"circling inwards",
         R"(<emitterType value="1"/><maxRadius value="100"/><minRadius value="0"/>
            <rotatePerSecond value="90"/>)",
         {300, 350}},
    };
    for (const auto& each : cases) {
        const auto system = addSystem(pex(std::string(kOne) + std::string(each.elements)));
        PDWrapper::startPE(system, 300, 300);
        runFor(1);
        const Point centre = litCentre();
        EXPECT_NEAR(centre.x, each.centre.x, each.within) << each.name;
        EXPECT_NEAR(centre.y, each.centre.y, each.within) << each.name;
        // The system has to go before the next case starts, or its particle would be averaged into
        // the next centre.
        PDWrapper::deletePE(system);
    }
}

TEST_F(DrawnParticles, AParticleGrowsAndChangesColourOverItsLife) {
    const auto system = addSystem(pex(R"(<maxParticles value="1"/><particleLifeSpan value="2"/>
        <startParticleSize value="10"/><finishParticleSize value="30"/>
        <startColor red="1" green="0" blue="0" alpha="1"/><finishColor red="0" green="0" blue="1" alpha="1"/>)"));
    PDWrapper::startPE(system, 300, 300);
    runFor(1);
    const Pixels picture = scene.capture();
    EXPECT_NEAR(redOf(picture.argbAt(300, 300)), 128, 2);
    EXPECT_NEAR(blueOf(picture.argbAt(300, 300)), 128, 2);
    // Half way from 10 to 30 the square is 20 wide and reaches from 290 to 310, so 309 is inside
    // and 312 is outside.
    EXPECT_NEAR(redOf(picture.argbAt(309, 300)), 128, 2) << "20 wide at half its life";
    EXPECT_EQ(redOf(picture.argbAt(312, 300)), 0);
}

TEST_F(DrawnParticles, ManyParticlesAreOneDrawCallAndAddNothingToBounds) {
    // Hides the backdrop along with the sprite; its quad would otherwise be counted in the
    // statistics below.
    sprite->setVisible(false);
    const Rect bounds = root->bounds();
    const auto system = addSystem(pex(R"(<maxParticles value="500"/><particleLifeSpan value="1"/>
        <speed value="50"/>)"));
    PDWrapper::startPE(system, 1400, 100);
    // The emitter sits at 1400 inside the system, so this shift shows it at x = 400.
    system->setX(-1000);
    runFor(0.9);
    scene.capture();
    // 500 particles a second for 0.9 s make about 450.
    EXPECT_GT(system->numParticles(), 400);
    EXPECT_EQ(scene.stats().quads, system->numParticles());
    EXPECT_EQ(scene.stats().draw_calls, 1);
    // Back at 0 the particles lie around x = 1400, and the bounds of root must still be those
    // taken before the system existed.
    system->setX(0);
    EXPECT_EQ(root->bounds(), bounds);
}

// A radial emitter as the tools save it, with every element they write, served from an address.
TEST_F(Particles, ADesignerFileLoadsThroughTheQueueAndReadsWhole) {
    const std::string sample = R"(<?xml version="1.0"?>
<particleEmitterConfig>
  <texture name="particle.png"/>
  <sourcePosition x="160.00" y="240.00"/>
  <sourcePositionVariance x="0.00" y="0.00"/>
  <speed value="0.00"/>
  <speedVariance value="0.00"/>
  <particleLifeSpan value="2.0000"/>
  <particleLifespanVariance value="0.5000"/>
  <angle value="0.00"/>
  <angleVariance value="360.00"/>
  <gravity x="0.00" y="0.00"/>
  <radialAcceleration value="0.00"/>
  <tangentialAcceleration value="0.00"/>
  <radialAccelVariance value="0.00"/>
  <tangentialAccelVariance value="0.00"/>
  <startColor red="0.12" green="0.34" blue="0.90" alpha="1.00"/>
  <startColorVariance red="0.10" green="0.10" blue="0.10" alpha="0.00"/>
  <finishColor red="0.50" green="0.00" blue="1.00" alpha="0.00"/>
  <finishColorVariance red="0.00" green="0.00" blue="0.00" alpha="0.00"/>
  <maxParticles value="300"/>
  <startParticleSize value="32.00"/>
  <startParticleSizeVariance value="8.00"/>
  <finishParticleSize value="4.00"/>
  <FinishParticleSizeVariance value="2.00"/>
  <duration value="-1.00"/>
  <emitterType value="1"/>
  <maxRadius value="120.00"/>
  <maxRadiusVariance value="10.00"/>
  <minRadius value="5.00"/>
  <minRadiusVariance value="1.00"/>
  <rotatePerSecond value="180.00"/>
  <rotatePerSecondVariance value="30.00"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
  <rotationStart value="0.00"/>
  <rotationStartVariance value="0.00"/>
  <rotationEnd value="90.00"/>
  <rotationEndVariance value="0.00"/>
</particleEmitterConfig>
)";
    platform.http().route("http://fx/", [&](const HttpRequest&) { return HttpResponse{.body = sample}; });
    constexpr const char* kUrl = "http://fx/vortex.pex";
    // The queue is prepared, filled and then started, in that order.
    zunAssetMan::preloadPrepare({});
    zunAssetMan::preloadEnqAsset(kUrl);
    zunAssetMan::preloadStart();
    // Polling the platform and running a frame take turns, so that the answer can arrive and the
    // queue can act on it. Thirty rounds are a fixed limit; a load that takes longer fails at the
    // ASSERT below.
    for (int frame = 0; frame < 30; ++frame) {
        platform.poll();
        runFrames(1);
    }

    const auto system = PDWrapper::constructPE(kUrl, kDot, sprite);
    // ASSERT and not EXPECT, because the next line dereferences the system.
    ASSERT_TRUE(system);
    const EmitterConfig& config = system->config;
    EXPECT_EQ(config.kind, EmitterConfig::Kind::Radial);
    EXPECT_EQ(config.blend, BlendMode::Add);
    EXPECT_EQ(config.capacity, 300U);
    // 300 particles that live 2 s each need 300 / 2 = 150 new ones a second to keep the number up.
    EXPECT_EQ(config.rate(), 150);
    EXPECT_LT(config.duration, 0);
    EXPECT_EQ(config.life.variance, 0.5);
    // Degrees become radians. A variance keeps its sign, whereas the rotation values below change
    // theirs, because the screen's y axis points down.
    EXPECT_EQ(config.angle.variance, 2 * kPi);
    EXPECT_EQ(config.max_radius.value, 120);
    EXPECT_EQ(config.min_radius.variance, 1);
    EXPECT_NEAR(config.rotate_per_second.value, -kPi, 1e-12);
    EXPECT_NEAR(config.end_rotation.value, -kPi / 2, 1e-12);
    EXPECT_EQ(config.end_size.variance, 2);
    EXPECT_EQ(config.start_color.value.blue, 0.9);
    EXPECT_EQ(config.start_color.variance.red, 0.1);
    EXPECT_EQ(config.end_color.value.alpha, 0);

    PDWrapper::startPE(system, 100, 50);
    runFor(3);
    // After 3 s even the longest life, 2 + 0.5 s, has run out once, so births and deaths balance
    // at about 150 * 2 = 300.
    EXPECT_NEAR(system->numParticles(), 300, 10);
    EXPECT_TRUE(system->isEmitting()) << "a duration of -1 is without end";
}

TEST_F(Particles, BlendFactorsAndDurationsReadAsTheToolsMeanThem) {
    // Two pairs of factors for each mode, as different pairs have to end in the same BlendMode.
    const struct {
        int source;
        int destination;
        BlendMode mode;
    } blends[] = {
        {770, 771, BlendMode::Normal}, {1, 771, BlendMode::Normal},     {770, 1, BlendMode::Add},
        {1, 1, BlendMode::Add},        {774, 771, BlendMode::Multiply}, {0, 768, BlendMode::Multiply},
        {1, 769, BlendMode::Screen},   {775, 1, BlendMode::Screen},
    };
    for (const auto& [source, destination, mode] : blends) {
        const auto config = EmitterConfig::read(*XmlNode::parse(pex(fmt::format(
            R"(<blendFuncSource value="{}"/><blendFuncDestination value="{}"/>)", source, destination))));
        EXPECT_EQ(config->blend, mode) << source << " " << destination;
    }

    const auto shower = addSystem(pex(R"(<maxParticles value="10"/><particleLifeSpan value="0.5"/>
        <duration value="0.3"/>)"));
    PDWrapper::startPE(shower);
    runFor(0.2);
    EXPECT_TRUE(shower->isEmitting());
    // Now 0.4 s after the start, past the 0.3 s of the description.
    runFor(0.2);
    EXPECT_FALSE(shower->isEmitting()) << "the file's duration is that of a start that names none";
    PDWrapper::startPE(shower, 0, 0, 1);
    // With the description's 0.3 s the emitter would have stopped by now.
    runFor(0.5);
    EXPECT_TRUE(shower->isEmitting()) << "a start's own duration stands";

    const auto zero = addSystem(pex(R"(<duration value="0"/>)"));
    PDWrapper::startPE(zero);
    runFor(1);
    EXPECT_TRUE(zero->isEmitting()) << "0 is without end";

    // These element names differ in case from those in the designer file above, and both spellings
    // must be read.
    const auto spelt = EmitterConfig::read(*XmlNode::parse(pex(R"(<maxParticles value="1000000"/>
        <particleLifespan value="0.001"/><particleLifeSpanVariance value="0.0005"/>
        <finishParticleSizeVariance value="3"/>)")));
    EXPECT_EQ(spelt->life.value, 0.001);
    EXPECT_EQ(spelt->life.variance, 0.0005);
    EXPECT_EQ(spelt->end_size.variance, 3);
    // 1000000 / 0.001 would be a thousand million particles a second, so the rate is capped.
    EXPECT_EQ(spelt->rate(), EmitterConfig::kMaxRate);
    EXPECT_FALSE(EmitterConfig::read(*XmlNode::parse("<emitter rate='20'/>"))) << "only the tools' format";
}

// The tools keep such an emitter full, of particles that each live anything up to the variance.
TEST_F(Particles, ALifespanOfZeroLivesByTheVarianceAndFillsTheEmitter) {
    const auto system = addSystem(pex(R"(<maxParticles value="60"/><particleLifeSpan value="0"/>
        <particleLifespanVariance value="2"/>)"));
    // Dividing the capacity by a life of 0 gives no usable rate, so the variance has to enter the
    // calculation.
    EXPECT_GT(system->config.rate(), 0);
    PDWrapper::startPE(system);
    runFor(4);
    EXPECT_NEAR(system->numParticles(), 60, 6);
    system->stop();
    runFor(1);
    // If lives are spread evenly between 0 and 2 s, about a quarter of the 60 last another second,
    // some 15, well inside the two bounds.
    EXPECT_GT(system->numParticles(), 5) << "some live on for most of the variance";
    EXPECT_LT(system->numParticles(), 55) << "and others die young";
    // Together 2.05 s after the stop, just past the longest possible life of 2 s.
    runFor(1.05);
    EXPECT_EQ(system->numParticles(), 0) << "none outlives it";
}

TEST_F(Particles, LongStepsGiveTheSameCrowdAsFrames) {
    const std::string kPex = pex(R"(<maxParticles value="24"/><particleLifeSpan value="1.2"/>)");
    // 24 / 1.2 = 20 births a second. This system gets there in ordinary frames, the one below in
    // steps of half a second, each of which has to account for 10 births and for the deaths among
    // them.
    const auto by_frames = addSystem(kPex);
    PDWrapper::startPE(by_frames);
    runFor(10);
    const auto ahead = addSystem(kPex);
    PDWrapper::startPE(ahead, 0, 0, 0.1);
    PDWrapper::fastForwardPE(ahead, 20, 0.5);
    EXPECT_NEAR(ahead->numParticles(), 24, 1);
    EXPECT_NEAR(by_frames->numParticles(), 24, 1);
    // The start allowed 0.1 s of emission, and 20 s of fast-forward have not used it up.
    EXPECT_TRUE(ahead->isEmitting());
}

TEST_F(Particles, EveryEmbeddedEmitterShowsEvenTheShortestBurstAndThenRemovesItself) {
    int emitters = 0;
    for (const auto& [name, asset] : EmbeddedAsset::index()) {
        if (!asset.file().ends_with(".pex")) continue;
        ++emitters;
        const auto system = PDWrapper::constructPE(name, kDot, sprite);
        ASSERT_TRUE(system) << name;
        // The burst is far shorter than the two frames that follow, yet it must still yield a
        // particle.
        PDWrapper::startPE(system, 0, 0, 0.01);
        runFrames(2);
        EXPECT_GT(system->numParticles(), 0) << name;
        // Long enough for the last particles of each embedded emitter to die, after which the
        // system disposes of itself.
        runFor(13);
        EXPECT_TRUE(system->isDisposed()) << name;
    }
    // Without this the test would pass if the index held no emitters at all.
    EXPECT_GT(emitters, 0);
    EXPECT_EQ(sprite->numChildren(), 1);
    EXPECT_TRUE(scene.frame.empty());
}

TEST_F(Particles, AMissingPartGivesAWarningAndAHarmlessNull) {
    // The description is missing here and the picture in the next line. Both give the same warning
    // and a null, which startPE and fastForwardPE must accept.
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
    // The sprite's (30, 40) plus the xoff of 5.
    EXPECT_EQ(stopped->emitter, Point(35, 40));
    // The sprite is not rotated, so the angle is the roff alone.
    EXPECT_EQ(stopped->config.angle.value, 1);
    PDWrapper::followStop(sprite);
    // followStop lets the system run out over the next frames, whereas removing the sprite,
    // further down, disposes of its follower at once.
    runFrames(2);
    EXPECT_TRUE(stopped->isDisposed());
    EXPECT_EQ(timerCount(), 0u);

    const auto orphaned = trail();
    // This one follows nothing, so it has to survive the sprite and end with root, the layer it
    // was built in.
    const auto still = PDWrapper::constructPE("bo_ballfl", kDot, root);
    PDWrapper::updatePE(still, {.startSize = 77});
    sprite->removeFromParent();
    EXPECT_TRUE(orphaned->isDisposed());
    EXPECT_FALSE(still->isDisposed());
    // A new system from the same description must not see the 77, so updatePE changes the config
    // of one system and not a shared one.
    EXPECT_NE(trail()->config.start_size.value, 77);
    root->removeFromParent();
    EXPECT_TRUE(still->isDisposed());
}

}  // namespace
}  // namespace apsis
