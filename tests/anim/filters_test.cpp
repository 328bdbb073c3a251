/*
 * Draws a sprite through FilterGradMix and FilterOutline and checks single pixels of the captured
 * picture. The fixture puts a green sprite on a black field, a test attaches a filter, and
 * expectPixels then captures the scene and compares it with samples given relative to the sprite's
 * corner. Parameters are mostly changed on a filter that is already attached, and the next capture
 * has to show the change without another setFilter.
 */
#include "anim/animation_fixture.h"
#include "anim/filter_grad_mix.h"
#include "anim/filter_outline.h"

namespace apsis {
namespace {

constexpr Color kGreen = 0x00FF00;

// A green sprite at (kLeft, kTop) on black.
class Filters : public AnimationFixture {
protected:
    static constexpr int kLeft = 50;
    static constexpr int kTop = 40;

    // The black quad goes in before the new sprite, because later children are drawn on top; the
    // fixture's own sprite is taken out first.
    Filters() : AnimationFixture(true) {
        UISprite::unchild(sprite);
        root->addChild(make<Quad>(Scene::kWidth, Scene::kHeight, kBlack));
        sprite = addSprite(kGreen);
        sprite->setPosition(kLeft, kTop);
    }

    // From black on the left, or at the top, to white; half as long as the sprite is wide.
    static Ref<Texture> ramp(bool vertical = false) {
        constexpr int kLength = kWidth / 2;
        Pixels pixels(kLength, kLength);
        for (int y = 0; y < kLength; ++y) {
            for (int x = 0; x < kLength; ++x) {
                // Dividing by kLength - 1 makes the last texel exactly 255, so the ramp ends in
                // full white. The three colour channels are filled here and alpha is set apart.
                std::fill_n(pixels.at(x, y), 3, 255 * (vertical ? y : x) / (kLength - 1));
                pixels.at(x, y)[3] = 255;
            }
        }
        return Texture::fromPixels(std::move(pixels));
    }

    struct Sample {
        int x, y;
        Color color;
    };

    void expectPixels(std::initializer_list<Sample> samples) {
        const Pixels picture = scene.capture();
        for (const Sample& sample : samples) {
            const Color seen = picture.argbAt(kLeft + sample.x, kTop + sample.y);
            // Alpha is not compared, so the colours above can do without it. A channel may be off
            // by 4.
            for (const auto channel : {redOf, greenOf, blueOf})
                EXPECT_NEAR(channel(seen), channel(sample.color), 4) << "at " << sample.x << ", " << sample.y;
        }
    }
};

TEST_F(Filters, AHardFrontShowsWhatLiesBelowTheNeedle) {
    const auto filter = make<FilterGradMix>(ramp());
    sprite->setFilter(filter);
    expectPixels({{5, 50, kBlack}, {150, 50, kBlack}});
    filter->setMapMixPower(0.5, 1, 0.25);
    expectPixels({{25, 50, 0x008000}, {55, 50, kBlack}});
    filter->setMapMixPower(1, 0.5, 1);
    expectPixels({{90, 50, kGreen}, {150, 50, kBlack}});  // the map's white border repeats
}

TEST_F(Filters, TheMapIsStretchedMirroredAndMoved) {
    auto filter = make<FilterGradMix>(ramp());
    sprite->setFilter(filter);
    filter->setMapMixPower(0.5, 0, 1);
    filter->setMapPoint({100, 0});
    // Unmoved, the front lies near x = 50; shifting the map by 100 takes it to about 150.
    expectPixels({{140, 50, kGreen}, {160, 50, kBlack}});

    filter->mapAspectInherited = false;
    filter->setMapPoint();
    filter->setMapUVScale({-1, 1});
    // Stretched over the whole sprite, the ramp has its middle near x = 100, and the negative
    // scale swaps the two sides.
    expectPixels({{90, 50, kBlack}, {110, 50, kGreen}});

    filter = make<FilterGradMix>(ramp(true));
    sprite->setFilter(filter);
    filter->setMapMixPower(0.5, 0, 1);
    expectPixels({{50, 40, kGreen}, {50, 60, kBlack}});
}

TEST_F(Filters, TheBandNeedsRedAndASoftFrontFades) {
    const auto filter = make<FilterGradMix>(ramp());
    sprite->setFilter(filter);
    filter->setMapMixPower(0.5, 0, 1);
    filter->setMapEdgeTinting(0.1, 0x0000FF, 0);
    expectPixels({{40, 50, kGreen}});
    filter->setMapEdgeTinting(0.1, 0xFF0000, 0);
    expectPixels({{25, 50, kGreen}, {40, 50, 0xFFFF00}, {55, 50, kBlack}});

    filter->setMapMixPower(0.5, -1, 0.5);
    expectPixels({{25, 50, 0x00BF00}, {40, 50, 0x989800}, {75, 50, 0x003E00}});
}

TEST_F(Filters, TheOutlineSurroundsAFlatSilhouette) {
    constexpr Color kFill = 0x204080;
    constexpr Color kLine = 0x400000;
    // The line covers two pixels outside the edge: x = -2 belongs to it and -3 does not, while
    // kWidth + 1 is the second pixel past the right edge.
    sprite->setFilter(make<FilterOutline>(kFill, kLine, 2));
    expectPixels({
        {0, 0, kFill},
        {-2, 50, kLine},
        {-3, 50, kBlack},
        {kWidth + 1, 50, kLine},
        {100, kHeight + 1, kLine},
        {100, -2, 2 * kLine},  // two of the three neighbours lie below
    });
    sprite->setFilter(make<FilterOutline>(kFill, kLine, 0));
    expectPixels({{0, 0, kFill}, {-1, 50, kBlack}});
}

}  // namespace
}  // namespace apsis
