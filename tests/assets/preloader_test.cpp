/*
 * Drives preload batches through the asset manager and checks what completes, what is reported and
 * what can be looked up afterwards. A batch is prepared, filled and started, and then run() lets
 * the served answers arrive. The callbacks append to two lists in the fixture, so a completion
 * that comes twice or too early shows as an extra entry. Further tests cover shared atlases,
 * giving up driver copies, failures, and the queue loader, which works apart from batches.
 */
#include "assets/asset_fixture.h"
#include "assets/asset_man.h"
#include "core/constants.h"

namespace apsis {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Preload : public AssetFixture {
protected:
    // Tells whether the manager took the batch. The completion keeps its own copy of the name, as
    // it runs long after this call has returned.
    bool prepare(std::string name, bool forced = false) {
        return zunAssetMan::preloadPrepare([this, name] { completed.push_back(name); },
                                           [this](double ratio) { progress.push_back(ratio); }, forced);
    }

    // Runs one whole batch whose pictures all go to the atlas of this name. The batch is named
    // after the atlas too, so completed shows which one ended. Files served without a delay are
    // done within the run(300).
    void loadAtlas(const std::string& name, const std::vector<std::string>& paths) {
        PreloadOptions options;
        for (const std::string& path : paths) options.image_atlas[path] = name;
        prepare(name);
        for (const std::string& path : paths) zunAssetMan::preloadEnqAsset(path, options);
        zunAssetMan::preloadStart();
        run(300);
    }

    std::vector<std::string> completed;
    std::vector<double> progress;
};

TEST_F(Preload, LoadsEachKindOfFileWithProgressAndCompletesOnce) {
    serve("/a.png?v=1", png(4, 4));
    serve("/talk.json", R"({"n": 3})");
    serve("/fire.pex", "<emitter/>");
    serve("/part.tavi", "Привет");

    prepare("room");
    for (const char* path : {"/a.png?v=1", "/a.png?v=1", "/talk.json", "/fire.pex"}) {
        EXPECT_TRUE(zunAssetMan::preloadEnqAsset(path));
    }
    zunAssetMan::preloadAddSystemAsset("/part.tavi");
    EXPECT_TRUE(zunAssetMan::preloadStart());
    // The picture enqueued twice counts once: three distinct files and the system asset make 4.
    // Hence the progress in quarters, with the completion in place of the last one.
    EXPECT_EQ(zunAssetMan::preloadPending(), 4);
    run(100);

    EXPECT_THAT(completed, ElementsAre("room"));
    EXPECT_THAT(progress, ElementsAre(0.25, 0.5, 0.75));
    ASSERT_TRUE(zunAssetMan::assetTexture("/a.png?v=1"));
    // The short path and the full address lead to the same texture object, not to two copies.
    EXPECT_EQ(zunAssetMan::assetTexture("/a.png?v=1"), zunAssetMan::assetTexture(url("/a.png?v=1")));
    EXPECT_EQ(zunAssetMan::assetJson(url("/talk.json"))["n"], Value(3));
    EXPECT_EQ(zunAssetMan::assetXml(url("/fire.pex"))->name(), "emitter");
    EXPECT_EQ(zunAssetMan::assetUTF8(url("/part.tavi")), "Привет");
    // What is already loaded is not enqueued again; after the unloading below the same call
    // succeeds.
    EXPECT_FALSE(zunAssetMan::preloadEnqAsset("/talk.json"));

    // A weak reference, since a strong one would keep the texture alive and hide whether the cache
    // let go of it.
    const Weak<Texture> texture = zunAssetMan::assetTexture("/a.png?v=1");
    zunAssetMan::unloadPreloaded({"/a.png?v=1"});
    EXPECT_TRUE(texture.expired());
    EXPECT_TRUE(zunAssetMan::preloadEnqAsset("/a.png?v=1"));
}

TEST_F(Preload, AnEmptyBatchCompletesAtTheNextFrame) {
    prepare("empty");
    // False means that there was nothing to load, yet the completion still comes. It waits for the
    // next frame and is not called from inside preloadStart.
    EXPECT_FALSE(zunAssetMan::preloadStart());
    EXPECT_TRUE(completed.empty());
    frame();
    EXPECT_THAT(completed, ElementsAre("empty"));
    EXPECT_THAT(warnings, ElementsAre("zunAssetMan: preloadStart ignored: 0"));
}

TEST_F(Preload, ARefusedBatchJoinsTheRunningOne) {
    serve("/slow.png", png(1, 1), 1000);
    serve("/slower.png", png(1, 1), 2000);
    prepare("first");
    zunAssetMan::preloadEnqAsset("/slow.png");
    zunAssetMan::preloadStart();

    // The refusal drops the callbacks of "second", but files enqueued after it still count for the
    // running batch.
    EXPECT_FALSE(prepare("second"));
    zunAssetMan::preloadEnqAsset("/slower.png");
    zunAssetMan::preloadStart();
    // At 1500 only the file with the delay of 1000 has come. The other, due at 2000, still holds
    // up "first".
    run(1500);
    EXPECT_TRUE(completed.empty());
    run(1000);
    EXPECT_THAT(completed, ElementsAre("first"));
    EXPECT_THAT(warnings, ElementsAre("zunAssetMan: preloadPrepare ignored: 1"));
}

TEST_F(Preload, AForcedBatchWaitsOnlyForWhatItEnqueuedItself) {
    serve("/early.png", png(1, 1), 200);
    serve("/shared.png", png(1, 1), 1000);
    serve("/late.png", png(1, 1), 5000);
    serve("/late_pet.png", png(1, 1), 5000);
    prepare("old");
    for (const char* path : {"/early.png", "/shared.png", "/late.png"}) zunAssetMan::preloadEnqAsset(path);
    zunAssetMan::preloadEnqAtlasImage("/late_pet.png", "pets");
    zunAssetMan::preloadStart();

    EXPECT_TRUE(prepare("new", true));
    // Already on its way for the old batch. The new one waits for that same request and sends no
    // second one.
    zunAssetMan::preloadEnqAsset("/shared.png");
    zunAssetMan::preloadStart();
    // By now /early.png has arrived, but it belongs to the old batch alone and must not complete
    // the new one.
    run(500);
    EXPECT_TRUE(completed.empty());
    run(1000);
    EXPECT_THAT(completed, ElementsAre("new"));

    // Lets the old batch's late files arrive. They are stored for use, but the replaced batch's
    // completion is not called.
    run(5000);
    EXPECT_THAT(completed, ElementsAre("new"));
    EXPECT_EQ(requests.size(), 4u);
    EXPECT_TRUE(zunAssetMan::assetTexture("/late.png"));
    EXPECT_TRUE(zunAssetMan::assetTexture("/late_pet.png"));
}

TEST_F(Preload, PicturesShareOneAtlasThatCanBeUnloadedAndBuiltAgain) {
    serve("/cat.png", png(10, 10));
    serve("/dog.png", png(20, 20));
    for (int battle = 1; battle <= 2; ++battle) {
        loadAtlas("pets", {"/cat.png", "/dog.png"});
        ASSERT_EQ(std::ssize(completed), battle);
        // Unloading the atlas forgets its pictures, so each battle requests both of them again.
        EXPECT_EQ(std::ssize(requests), 2 * battle);
        EXPECT_EQ(zunAssetMan::preloadState("pets"), zunAssetMan::ASSET_STATE_LOADED);
        // Once the sheet is built the single bitmaps are dropped, under the short path and the
        // full address alike.
        EXPECT_FALSE(zunAssetMan::assetBitmapData("/cat.png"));
        EXPECT_FALSE(zunAssetMan::assetBitmapData(url("/cat.png")));
        EXPECT_EQ(zunAssetMan::assetTexture("/dog.png")->width(), 20);

        // Held weakly, so that the test itself does not keep the sheet alive past unloadAtlas.
        const Weak<TexturePage> sheet = &zunAssetMan::assetTexture("/cat.png")->page();
        EXPECT_TRUE(sheet.is(&zunAssetMan::assetTexture(url("/dog.png"))->page()));
        zunAssetMan::unloadAtlas("pets");
        EXPECT_TRUE(sheet.expired());
    }
}

// Once nothing but the cache holds a picture or any other region of its page, the driver's copy goes, where
// the page can make its pixels again or keeps them: the program's own atlases, downloaded pictures and
// atlases of downloads alike; and the pixels come back the same.
TEST_F(Preload, PicturesThatNothingShowsLetTheirDriversCopyGo) {
    // Stands for what a renderer would keep in page.uploaded; here it only matters whether the
    // page still holds it.
    struct DriverCopy : RefCounted {};
    embed({{"parts.png", png(64, 64)}, {"parts_xml.xml", R"(<TextureAtlas>
        <SubTexture name="coin" x="2" y="2" width="10" height="20"/>
        <SubTexture name="gem" x="20" y="2" width="4" height="4"/></TextureAtlas>)"}});
    zunAssetMan::unpackTextureAtlas("parts_xml", "parts");
    serve("/decor.png", png(300, 200));
    serve("/cat.png", png(10, 10));
    serve("/dog.png", png(20, 20));
    loadAtlas("pets", {"/cat.png", "/dog.png"});
    prepare("decor");
    zunAssetMan::preloadEnqAsset("/decor.png");
    zunAssetMan::preloadStart();
    run(300);
    ASSERT_THAT(completed, ElementsAre("pets", "decor"));

    // One picture of each origin: a region of an embedded atlas, a single download, and a region
    // of an atlas built from downloads.
    for (const char* name : {"coin", "/decor.png", "/cat.png"}) {
        SCOPED_TRACE(name);
        Ref<Texture> shown = zunAssetMan::assetTexture(name);
        ASSERT_TRUE(shown);
        // The reference outlives shown being cleared below, because the cache goes on holding the
        // texture and with it the page.
        TexturePage& page = shown->page();
        const Pixels taken = page.takePixels();
        page.uploaded = make<DriverCopy>();
        zunAssetMan::giveUpUnshownPictures();
        EXPECT_TRUE(page.uploaded) << "while it shows";

        // This was the last reference outside the cache. Without clearing it the page would still
        // count as shown.
        shown = nullptr;
        zunAssetMan::giveUpUnshownPictures();
        EXPECT_FALSE(page.uploaded);
        EXPECT_EQ(page.takePixels().rgba, taken.rgba);
    }
}

// A downloaded picture that gave up its pixels and cannot decode them again has not loaded after all: no
// name of it is left for the next screen to find, and the failure is told as a first one's is.
TEST_F(Preload, APictureThatCannotBeMadeAgainIsForgottenAndReportedAsAFailedLoad) {
    serve("/decor.png", png(30, 20));
    prepare("decor");
    zunAssetMan::preloadEnqAsset("/decor.png");
    zunAssetMan::preloadStart();
    run(100);
    const Ref<Texture> shown = zunAssetMan::assetTexture("/decor.png");
    ASSERT_TRUE(shown);
    // A second name for the same texture. The report below gives only the address and the page,
    // and this name must go as well.
    zunAssetMan::assetSetTexture("decor", shown);

    // The test still holds the texture in shown, so the lookups fail because the names are gone
    // and not because the object died.
    zunAssetMan::reportLostPicture(url("/decor.png"), "cut short", shown->page());
    for (const std::string& name : {std::string("/decor.png"), url("/decor.png"), std::string("decor")})
        EXPECT_FALSE(zunAssetMan::assetTexture(name)) << name;
    EXPECT_THAT(warnings, Contains("zunAssetMan: failed to load " + url("/decor.png") + ": cut short"));
    EXPECT_TRUE(fatals.empty()) << "not while the frame is drawn";
    frame();
    ASSERT_EQ(fatals.size(), 1u);
    EXPECT_EQ(fatals[0].error_code, IConstants::ERRC_SYSTEM_BADASSET);
    EXPECT_EQ(fatals[0].error_message, url("/decor.png"));
    EXPECT_TRUE(zunAssetMan::preloadEnqAsset("/decor.png")) << "a later batch loads it again";
}

TEST_F(Preload, PicturesForAnAtlasThatExistsStayBitmaps) {
    serve("/cat.png", png(10, 10));
    serve("/dog.png", png(20, 20));
    loadAtlas("pets", {"/cat.png"});
    // With no unloadAtlas in between, the sheet made for /cat.png stays as it is, and the new
    // picture remains available only as a bitmap.
    loadAtlas("pets", {"/dog.png"});
    EXPECT_THAT(warnings, Contains("zunAssetMan: atlas exist"));
    EXPECT_TRUE(zunAssetMan::assetBitmapData("/dog.png"));
}

TEST_F(Preload, AStoredBitmapDoesNotCompleteTheBatchBeforeItsStart) {
    serve("/dog.png", png(20, 20));
    // Stored under the full address but enqueued by its short path. Nothing needs fetching for it,
    // so at that moment the batch has no open file, which must not pass for its end while /dog.png
    // is still to be enqueued.
    zunAssetMan::assetSetBitmapData(url("/cat.png"), make<Bitmap>(10, 10));
    loadAtlas("pets", {"/cat.png", "/dog.png"});
    EXPECT_THAT(completed, ElementsAre("pets"));
    EXPECT_EQ(zunAssetMan::assetTexture("/cat.png")->page().id,
              zunAssetMan::assetTexture("/dog.png")->page().id);
}

// Bad data warns; a picture that does not load is only logged.
TEST_F(Preload, BadDataWarnsABadBitmapIsLoggedAndTheBatchGoesOn) {
    serve("/cut.json", "{\"a\":");
    serve("/cut.xml", "<a>");
    prepare("room");
    // The fbmd1 tag asks for a bitmap and not a texture, which is why the missing picture is not
    // fatal here.
    for (const char* path : {"/cut.json", "/cut.xml", "/absent.tavi", "/absent_fbmd1.png"}) {
        zunAssetMan::preloadEnqAsset(path);
    }
    zunAssetMan::preloadStart();
    run(300);

    EXPECT_THAT(completed, ElementsAre("room"));
    // One each for the cut JSON, the cut XML and the absent text file.
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_THAT(logs, Contains(testing::HasSubstr("NOT loaded " + url("/absent_fbmd1.png"))));
    EXPECT_TRUE(fatals.empty());
    EXPECT_TRUE(zunAssetMan::assetJson(url("/cut.json")).isMissing());
    // A failed bitmap leaves one a pixel wide under its name, so a lookup still finds something to
    // draw.
    EXPECT_EQ(zunAssetMan::assetBitmapData("/absent_fbmd1.png")->width(), 1);
}

TEST_F(Preload, ABrokenTextureIsFatalForItsBatchButNotForLaterOnes) {
    // The signature and header are whole, so the file passes for a PNG until its pixels are
    // decoded.
    serve("/bg.png", png(8, 8).substr(0, 40));
    prepare("broken");
    zunAssetMan::preloadEnqAsset("/bg.png");
    zunAssetMan::preloadStart();
    run(1000);
    EXPECT_TRUE(completed.empty());
    ASSERT_EQ(fatals.size(), 1u);
    EXPECT_EQ(fatals[0].error_code, IConstants::ERRC_SYSTEM_BADASSET);
    EXPECT_EQ(fatals[0].error_message, url("/bg.png"));

    serve("/bg.png", png(8, 8));
    // Forced, because the broken batch never completed and an ordinary preparation is refused
    // while another batch is open.
    prepare("mended", true);
    zunAssetMan::preloadEnqAsset("/bg.png");
    zunAssetMan::preloadStart();
    run(100);
    EXPECT_THAT(completed, ElementsAre("mended"));
}

TEST_F(Preload, AQueueLoaderReachesOneWhenEmptyAndAfterErrorsAndNeedsNoOwner) {
    const auto note = [this](double ratio) { progress.push_back(ratio); };
    // An empty queue reports 1 within the call itself, without any time passing.
    zunAssetMan::newGpuMan()->loadQueue(note);
    EXPECT_THAT(progress, ElementsAre(1));

    int errors = 0;
    {
        const Ref<QueueAssetMan> loader = zunAssetMan::newGpuMan();
        loader->onError = [&errors](const std::string&, const std::string&) { ++errors; };
        for (int i = 0; i < 20; ++i) loader->enqueue(url("/absent" + std::to_string(i) + ".png"));
        // The only reference here ends with this block while the loads are still open, so the
        // loader has to stay alive by itself until the last answer.
        loader->loadQueue(note);
    }
    run(200);
    EXPECT_EQ(errors, 20);
    // The empty queue gave one report and each of the 20 failures another, so errors move the
    // progress on as successes do.
    EXPECT_EQ(progress.size(), 21u);
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(Preload, AQueueLoaderKnowsAPictureByItsBytesWhateverItsName) {
    serve("/face.php?id=3", png(5, 4));
    // Shares its first three bytes with the PNG signature and differs at the fourth, where a PNG
    // has G. A shorter comparison would take this text for a picture.
    serve("/notes.txt", "\x89PNs, not a picture");
    const Ref<QueueAssetMan> loader = zunAssetMan::newGpuMan();
    for (const char* path : {"/face.php?id=3", "/notes.txt"}) loader->enqueue(url(path));
    loader->loadQueue();
    run(100);
    ASSERT_TRUE(loader->getTexture(url("/face.php?id=3")));
    EXPECT_EQ(loader->getTexture(url("/face.php?id=3"))->width(), 5);
    // What is not a picture is kept as its plain bytes. The pointer is checked before it is read,
    // as a missing entry would end the test there.
    const std::string* notes = loader->getByteArray(url("/notes.txt"));
    ASSERT_TRUE(notes);
    EXPECT_EQ(*notes, "\x89PNs, not a picture");
}

}  // namespace
}  // namespace apsis
