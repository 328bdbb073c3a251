/*
 * Checks how a sprite loads a picture by path, from the request through the shared download and
 * the texture cache to the callbacks and the final fit. serve sets up a delayed answer, loadImage
 * starts the work, and run lets the time pass in which the answer arrives. loadImage returns 0
 * while the picture is on its way and 1 when it is there at once. The count in loadingInProgress
 * is shared by all sprites, so several tests expect it back at 0.
 */
#include "platform/image_codec.h"
#include "support/stage_environment.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class LoadImageTest : public StageEnvironment {
protected:
    static constexpr const char* kBase = "http://assets.test";

    LoadImageTest() {
        zunAssetMan::unpackTextureAtlas("ui_parts_xml", "ui_parts");
        zunConfigs::MODULES.zunAssetMan.url_base = std::string(kBase) + "/";
        machine.http().sent.connect([this](const HttpRequest&) { ++requests; });
        // Answers 404 for paths that no test serves; a path given to serve later takes precedence
        // over this prefix.
        machine.http().route(kBase, [](const HttpRequest&) { return HttpResponse::answer(404, ""); });
        layer->addChild(sprite);
    }

    void serve(const std::string& path, int width, int height, double delay_ms = 50) {
        // The reply is kept and called after delay_ms, so a test can act while the download is
        // under way. The lambdas copy what they use, as they outlive this call.
        machine.http().routeDeferred(kBase + path, [=](const HttpRequest&, const HeadlessHttp::Reply& reply) {
            zunFunctor::delayCall(
                delay_ms, [=] { reply(HttpResponse::answer(200, *encodePng(Pixels(width, height)))); });
        });
    }

    // Successes leave their mark in calls and failures a '!', so one string shows which callbacks
    // ran and in what order. The callbacks point to the fixture and must not outlive it.
    LoadImageOptions noting(const std::string& mark) {
        return {.onError = [this](const std::string&) { calls += '!'; },
                .onOk = [this, mark] { calls += mark; }};
    }

    Ref<UISprite> sprite = UISprite::create();
    std::string calls;
    int requests = 0;
};

TEST_F(LoadImageTest, SpritesShareOneDownloadAndThenTheCache) {
    serve("/a_ww60_hh40.png", 30, 20, 300);
    const Ref<UISprite> second = UISprite::create();
    EXPECT_EQ(sprite->loadImage("/a_ww60_hh40.png", noting("1")), 0);
    EXPECT_EQ(second->loadImage("/a_ww60_hh40.png", noting("2")), 0);
    EXPECT_EQ(UISprite::loadingInProgress, 2);
    // The size comes from the name, as the 30 x 20 file has not arrived yet.
    EXPECT_EQ(Point(sprite->ww(), sprite->hh()), Point(60, 40));

    // After 250 of the 300 ms the spinner still turns in the middle of the 60 x 40 area.
    run(250);
    const Node* spinner = sprite->childAt(0);
    EXPECT_EQ(spinner->position(), Point(30, 20));
    EXPECT_GT(spinner->rotation(), 0);

    run(250);
    // A cached picture calls back before loadImage returns, so the third mark is there without
    // another run.
    EXPECT_EQ(UISprite::create()->loadImage("/a_ww60_hh40.png", noting("3")), 1);
    EXPECT_EQ(calls, "123");
    EXPECT_EQ(requests, 1);
    EXPECT_THAT(sprite->children(), ElementsAre(sprite->inner_image));
    EXPECT_EQ(UISprite::loadingInProgress, 0);
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(LoadImageTest, TheNewestRequestWins) {
    serve("/early.png", 11, 11, 50);
    serve("/late.png", 22, 22, 200);
    sprite->loadImage("/early.png", noting("early"));
    sprite->loadImage("/late.png", noting("late"));
    run(400);
    // The early picture arrives first, but its request was replaced, so it only goes into the
    // cache.
    EXPECT_EQ(calls, "late");
    EXPECT_EQ(sprite->ww(), 22);
    EXPECT_EQ(sprite->numChildren(), 1);
    EXPECT_TRUE(zunAssetMan::assetTexture("/early.png"));
    EXPECT_EQ(UISprite::loadingInProgress, 0);
}

// Fitted into the size that was asked for, however the sprite was scaled while it loaded.
TEST_F(LoadImageTest, APictureThatComesLateIsFittedAtTheScaleOfItsRequest) {
    serve("/late.png", 30, 20, 200);
    sprite->loadImage("/late.png", {.fit_size = FITSIZE_ALWAYS, .hh = 40, .ww = 60});
    sprite->setScale(2, 2);
    run(400);
    ASSERT_TRUE(sprite->inner_image);
    // 60 / 30 = 2; dividing by the sprite's new scale as well would give 1.
    EXPECT_EQ(sprite->inner_image->scaleX(), 2);
    EXPECT_EQ(sprite->localBounds(), Rect(0, 0, 60, 40));
}

TEST_F(LoadImageTest, ADisposedSpriteIsNotCalledBack) {
    serve("/a.png", 5, 5);
    sprite->loadImage("/a.png", noting("ok"));
    UISprite::unchild(sprite);
    // The answer still comes after 50 ms, and must settle the counter without running a callback.
    run(200);
    EXPECT_EQ(calls, "");
    EXPECT_EQ(UISprite::loadingInProgress, 0);
}

TEST_F(LoadImageTest, AFailedDownloadClearsUpAndCanBeTriedAgain) {
    sprite->loadImage("/a.png", noting("first"));
    const Ref<UISprite> with_fallback = UISprite::create();
    with_fallback->loadImage("/a.png", {.onErrorRefpic = "amust_error"});
    run(200);
    EXPECT_EQ(sprite->numChildren(), 0);
    EXPECT_EQ(with_fallback->inner_image->texture()->coordinates(),
              zunAssetMan::assetTexture("amust_error")->coordinates());
    EXPECT_EQ(UISprite::loadingInProgress, 0);
    EXPECT_THAT(core.warnings, ElementsAre(StartsWith("UISprite: loadImage failed to load resource: ")));

    // The failure is not remembered: once the path is served, the same request succeeds. calls
    // ends up without a '!', so the 404 did not run onError.
    serve("/a.png", 5, 5);
    sprite->loadImage("/a.png", noting("second"));
    run(200);
    EXPECT_EQ(calls, "second");
    EXPECT_THAT(core.fatals, IsEmpty());
}

TEST_F(LoadImageTest, AFailedAvatarShowsTheErrorPicture) {
    const Ref<UISprite> plain = UISprite::create();
    sprite->loadImage("/gone.png", {.onErrorRefpic = "amust_error", .use_natloader = true});
    plain->loadImage("/lost.png", {.use_natloader = true});
    run(400);
    EXPECT_EQ(sprite->ww(), zunAssetMan::assetTexture("amust_error")->width());
    EXPECT_EQ(plain->ww(), 1);
    EXPECT_THAT(core.fatals, IsEmpty());

    // Removing the failed name must not take away the error picture that was shown in its place.
    zunAssetMan::assetRemoveTexture("/gone.png");
    EXPECT_TRUE(zunAssetMan::assetTexture("amust_error"));
}

// Of the game's files and of other hosts' alike: a picture keeps its smaller file while nothing shows it, and
// decodes it again when it shows.
TEST_F(LoadImageTest, ADownloadedPictureLetsItsPixelsGoWhileNothingShowsIt) {
    for (const bool foreign : {false, true}) {
        const std::string path = foreign ? "/face.png" : "/site.png";
        serve(path, 64, 48);
        sprite->loadImage(path, {.use_natloader = foreign});
        run(400);
        // Neither a texture nor its page is held here, which would keep the pixels.
        TexturePage* page = &zunAssetMan::assetTexture(path)->page();
        const Pixels shown = page->pixels();
        ASSERT_EQ(Point(page->width, page->height), Point(64, 48)) << path;

        UISprite::unchild(sprite);
        // Replacing the sprite drops the old one, which would otherwise hold on to the texture.
        sprite = UISprite::create();
        run(100);
        zunAssetMan::giveUpUnshownPictures();
        EXPECT_EQ(page->heldBytes(), 0) << path << " kept its pixels";
        const Ref<UISprite> again = UISprite::create();
        EXPECT_EQ(again->loadImage(path), 1) << path;
        EXPECT_EQ(page->pixels().rgba, shown.rgba) << path;
    }
    EXPECT_THAT(core.fatals, IsEmpty());
}

TEST_F(LoadImageTest, AFileThatIsNoPictureIsReported) {
    machine.http().route(std::string(kBase) + "/a.txt",
                         [](const HttpRequest&) { return HttpResponse::answer(200, "x"); });
    sprite->loadImage("/a.txt", noting("ok"));
    // The sprite and the preload ask for the same bad file, yet there is one report. Unlike the
    // 404 above, this failure runs onError.
    UISprite::preloadImage("/a.txt");
    run(200);
    EXPECT_EQ(calls, "!");
    ASSERT_EQ(core.fatals.size(), 1u);
    EXPECT_EQ(core.fatals[0].antispam, "asset-image");
}

TEST_F(LoadImageTest, OptionsFitAndPlaceThePicture) {
    zunAssetMan::assetSetTexture("wide", Texture::fromPixels(Pixels(200, 100)));
    // The picture is 200 x 100, so the first pivot gives -100 + 3 and -100 + 4. Fitting into 100 x
    // 100 halves it and leaves 25 above and below. The last two are not enlarged, and fractions of
    // 1 put the picture in the far corner, at 300 - 200 and 300 - 100.
    const std::pair<LoadImageOptions, Rect> cases[] = {
        {{.pivot_pos = Point(0.5, 1), .xy_offset = {3, 4}}, {-97, -96, 200, 100}},
        {{.fit_size = FITSIZE_ALWAYS | FITSIZE_CENTERIN, .hh = 100, .ww = 100}, {0, 25, 100, 50}},
        {{.fit_size = FITSIZE_BY_H, .hh = 400, .ww = 400}, {0, 0, 200, 100}},
        {{.fit_fracpos = FitPosition{1, 1, 1, 1}, .hh = 300, .pivot_pos = Point(1, 1), .ww = 300},
         {100, 200, 200, 100}},
    };
    for (const auto& [options, expected] : cases) {
        const Ref<UISprite> holder = UISprite::create();
        holder->loadImageOnDLA("wide", options);
        EXPECT_EQ(holder->numChildren(), 0);
        // Nothing is loaded until onDLA runs, and a second run leaves the bounds as they are.
        holder->onDLA();
        holder->onDLA();
        EXPECT_EQ(holder->localBounds(), expected);
    }
    EXPECT_EQ(sprite->loadImage("res://wide", {.fit_size = FITSIZE_ALWAYS, .hh = 50, .ww = 50}), 1);
    EXPECT_EQ(sprite->loadImage(""), -1);
    EXPECT_EQ(sprite->localBounds(), Rect(0, 0, 50, 25));
}

}  // namespace
}  // namespace apsis
