/*
 * Stores and reads real files in a temporary folder that each test makes for itself. The tests
 * cover names that would lead outside the folder, a save cut off by a kill, and installed files
 * read through the bundle and by file URL.
 */
#include "platform/files.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

TEST(Storage, KeepsFilesAndSharedObjectsUnderPlainNamesOnly) {
    const TempFolder folder;
    FolderStorage storage(folder / "new/home");
    EXPECT_EQ(storage.readFile("effects.js"), std::nullopt);
    EXPECT_EQ(*storage.openSharedObject("effects"), "");
    EXPECT_TRUE(storage.writeFile("effects.js", "a longer first text"));
    // Shorter than the first text, none of which may remain.
    EXPECT_TRUE(storage.writeFile("effects.js", "second"));
    EXPECT_TRUE(storage.flushSharedObject("effects", "{}"));

    const FolderStorage next_start(folder / "new/home");
    EXPECT_EQ(next_start.readFile("effects.js"), "second");
    EXPECT_EQ(*next_start.openSharedObject("effects"), "{}");
    // "../home/effects.js" leads back to a file that exists, but it is refused for its form.
    for (const char* name : {"", "..", "../home/effects.js", "/tmp/x"}) {
        EXPECT_FALSE(storage.writeFile(name, "x")) << name;
        EXPECT_FALSE(storage.readFile(name)) << name;
    }
    EXPECT_FALSE(FolderStorage(folder / "new/home/effects.js").writeFile("a", "its folder is a file"));
}

TEST(Storage, AKillDuringASaveLeavesAWholeFile) {
    const TempFolder folder;
    FolderStorage storage(folder.path());
    const std::string versions[] = {std::string(1 << 20, 'a'), std::string(1 << 20, 'b')};
    ASSERT_TRUE(storage.writeFile("user.js", versions[0]));
    // A missing file equals neither version, so it counts as broken too.
    const auto is_whole = [&] {
        const auto content = storage.readFile("user.js");
        return content == versions[0] || content == versions[1];
    };
    for (int round = 0; round < 20; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never returns to the test; it writes until the kill, which comes after as
            // many reads as the round's number.
            for (int i = 0;; ++i) (void)storage.writeFile("user.js", versions[i % 2]);
        }
        for (int i = 0; i < round; ++i) EXPECT_TRUE(is_whole());
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        EXPECT_TRUE(is_whole());
    }
}

TEST(Bundle, GivesInstalledFilesAndNothingOutsideThem) {
    const TempFolder folder;
    // The space, %, # and Cyrillic letters have to be escaped in a file URL, or it could name
    // another path.
    const auto installation = folder / "игра 100% #1";
    for (const char* file : {"embedded/fonts/a.ttf", "hx_repo/ui/btn.png", "secret"}) {
        // Each file holds its own path, so the text read tells which file it came from.
        ASSERT_TRUE(replaceFile(installation / file, file));
    }
    HeadlessPlatform machine({.installation = installation});
    EXPECT_EQ(machine.bundle().read("fonts/a.ttf"), "embedded/fonts/a.ttf");
    // The last name has a zero byte after a real file's name; a C function would stop there and
    // open ui/btn.png.
    for (const std::string& path :
         {std::string("../secret"), std::string("ui/../../secret"), std::string("ui"),
          (installation / "secret").string(), std::string("ui/btn.png\0x", 12)}) {
        EXPECT_FALSE(machine.bundle().read(path)) << path;
        EXPECT_FALSE(machine.bundle().installedFileUrl("hx_repo/", path)) << path;
    }

    std::string body;
    machine.http().send({machine.bundle().installedFileUrl("hx_repo/", "ui/btn.png").value() + "?v=2"},
                        {.on_done = [&](HttpResponse response) { body = response.body; }});
    machine.poll();
    EXPECT_EQ(body, "hx_repo/ui/btn.png");
}

}  // namespace
}  // namespace apsis
