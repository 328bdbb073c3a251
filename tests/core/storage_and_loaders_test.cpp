// The parts of the core that reach the platform: local storage and the loaders.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/json.h"
#include "core/interfaces.h"
#include "core/mem_pool.h"
#include "core/settings.h"
#include "platform/headless/headless_platform.h"
#include "support/core_environment.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Keeps saved files in memory and counts the saves, so a test can both plant a file and tell
// whether a write reached the bridge. The page calls answer null or false.
struct FileBridge : IGameHostBridge {
    void initialize(const Value&) override {}
    Value getJsValue(std::string_view) override { return nullptr; }
    bool addJsCallback(std::string_view, PageCallback) override { return false; }
    Value callJs(std::string_view, const Value&, const Value&) override { return nullptr; }
    // Copying on load and on save keeps the stored content apart from the caller's value, as with
    // a real file: a change made in memory shows up only after a save.
    Value loadJsFile(std::string_view name) override { return files[name].deepCopy(); }
    void saveJsFile(std::string_view name, const Value& content) override {
        files.set(name, content.deepCopy());
        ++saves;
    }

    Value files = Value::record();
    int saves = 0;
};

class OnPlatform : public testing::Test {
protected:
    // The pool is static and outlives the fixture. This body runs before the members are
    // destroyed, so the cached domains are dropped while the bridge and the platform still exist.
    ~OnPlatform() override { zunMemPool::reset(); }

    // Switches storage from the platform's shared objects to files behind the bridge. The pointer
    // refers to a member of the fixture, so it is good only while the test runs.
    void useFiles() {
        zunConfigs::IS_STANDALONE = 1;
        zunMixins::HOST_BRIDGE2JS = &bridge;
    }

    HeadlessPlatform machine;
    CoreEnvironment core;
    FileBridge bridge;
};

using LocalStorage = OnPlatform;
using Loaders = OnPlatform;

TEST_F(LocalStorage, SurvivesARestartInAPageAndInFiles) {
    for (const bool standalone : {false, true}) {
        if (standalone) useFiles();
        zunMemPool::reset();
        // On the second pass the default 3 also shows that the 0 stored through the page on the
        // first pass is not seen through files.
        EXPECT_EQ(zunMemPool::getPersistentValue("effects", "sfxm", 3), 3);
        zunMemPool::setPersistentValue("effects", "sfxm", 0);
        zunMemPool::setPersistentValue("effects", "list", Value::list({"Кира"}));
        // Without this reset the reads below could be answered from memory and would prove nothing
        // about what was stored.
        zunMemPool::reset();
        EXPECT_EQ(zunMemPool::getPersistentValue("effects", "sfxm", 3), 0);
        EXPECT_EQ(zunMemPool::getPersistentValue("effects", std::nullopt),
                  parseJson(R"({"sfxm":0, "list":["Кира"]})"));
    }
    EXPECT_THAT(bridge.files.keys(), ElementsAre("effects.js"));
}

TEST_F(LocalStorage, SkipsWritesThatChangeNothing) {
    useFiles();
    // The stored "5" is text and the value written next is a number, yet the two count as equal,
    // so nothing is saved. An empty text for an absent key is no change either.
    bridge.files.set("locs.js", Value::record({{"orbloc", "5"}, {"flag", true}}));
    zunMemPool::setPersistentValue("locs", "orbloc", 5);
    zunMemPool::setPersistentValue("locs", "absent", "");
    EXPECT_EQ(bridge.saves, 0);
    // Zero for an absent key does count as a change, unlike the empty text above. The boolean is
    // saved too, which makes two saves.
    zunMemPool::setPersistentValue("locs", "absent", 0);
    zunMemPool::setPersistentValue("locs", "flag", true);
    EXPECT_EQ(bridge.saves, 2);
}

// Whatever the bridge says of a file that does not parse, the storage itself says nothing.
TEST_F(LocalStorage, ADamagedDomainStartsEmpty) {
    ASSERT_TRUE(machine.storage().flushSharedObject("tutor", "{\"x1\": -"));
    EXPECT_EQ(zunMemPool::getPersistentValue("tutor", std::nullopt), Value::record());
    useFiles();
    // This content is well formed but is a list, not a record, and it is treated like the broken
    // text above: the domain starts empty.
    bridge.files.set("locs.js", Value::list({1}));
    EXPECT_EQ(zunMemPool::getPersistentValue("locs", std::nullopt), Value::record());
    EXPECT_THAT(core.logs, testing::IsEmpty());
}

TEST_F(LocalStorage, AFailedFlushIsLoggedAndLeavesTheStoredDomain) {
    zunMemPool::setPersistentValue("locs", "orbloc", 1);
    // From here on a flush fails, so the 2 written next never replaces the stored 1, which is what
    // the read after the reset finds.
    machine.storage().writable = false;
    zunMemPool::setPersistentValue("locs", "orbloc", 2);
    EXPECT_THAT(core.logs, ElementsAre(StartsWith("zunMemPool: FATAL ERROR: 2130")));
    zunMemPool::reset();
    EXPECT_EQ(zunMemPool::getPersistentValue("locs", "orbloc"), 1);
}

TEST_F(LocalStorage, WithoutSharedObjectsValuesLastForTheProcess) {
    machine.storage().shared_objects_allowed = false;
    zunMemPool::setPersistentValue("locs", "orbloc", 1);
    // The value is served from memory, since no shared object can be had to hold it.
    EXPECT_EQ(zunMemPool::getPersistentValue("locs", "orbloc"), 1);
    EXPECT_THAT(core.logs, ElementsAre(StartsWith("zunMemPool: FATAL ERROR: 2134"),
                                       "setPersistentValue: ignored, error, domain=locs"));
}

TEST_F(Loaders, AStringTableComesThroughTheRequestHook) {
    zunMixins::HOST_SETUPS.setupUrlRequest = [](HttpRequest& request) { request.url += "?hooked"; };
    // The route exists only under the address with "?hooked", so the table can arrive only if the
    // hook has changed the request before it was sent.
    machine.http().route("http://game.test/ru.json?hooked",
                         [](const HttpRequest&) { return HttpResponse{.body = R"({"OK": "Да"})"}; });
    // The missing table comes first to show that its failure raises no warning and does not stop
    // the next one from loading.
    zunI18nMan::loadMo("http://game.test/missing.json");
    zunI18nMan::loadMo("http://game.test/ru.json");
    machine.poll();
    EXPECT_EQ(_l("OK"), "Да");
    EXPECT_THAT(core.warnings, testing::IsEmpty());
}

TEST_F(Loaders, TheEnvironmentNamesSettingsThatBeatTheBundledOnes) {
    const std::string path = testing::TempDir() + "apsis-settings-" + std::to_string(getpid()) + ".json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadSettings() reads it. The process id in the name keeps parallel test runs
    // from sharing one file.
    std::ofstream(path) << R"({"console_password": "NEW"})";
    machine.bundle().put("settings.json", R"({"console_password": "OLD", "asset_host": "kept"})");
    setenv("APSIS_SETTINGS", path.c_str(), true);
    loadSettings(platform().bundle());
    // The variable belongs to the whole process, so it is removed as soon as the load is done.
    unsetenv("APSIS_SETTINGS");
    std::filesystem::remove(path);

    EXPECT_EQ(zunConfigs::MODULES.zunBootstrapCore.console_psw, "NEW");
    // Only the bundle gives asset_host, so it survives: the two sources are merged key by key, not
    // swapped as a whole.
    EXPECT_EQ(settings().asset_host, "kept");
    // Unlike the settings fixture, this one does not put the shared object back, so the test does
    // it.
    settings() = {};
}

}  // namespace
}  // namespace apsis
