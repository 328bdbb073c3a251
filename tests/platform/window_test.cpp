/*
 * Checks the headless window's picture and then the desktop backend: events, window sizes,
 * browser, file picker and start. The Desktop fixture points PATH at a temporary folder, into
 * which tests install shell scripts under the names of the programs the backend runs. The storage
 * folder lies there too and outlives the platform, so a second platform can be opened on what the
 * first one remembered. Window timing follows the manual clock, while the child processes are
 * awaited in real time.
 */
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/json.h"
#include "peer.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(HeadlessWindow, ScreenshotsAreUprightAndFollowTheDrawable) {
    HeadlessPlatform machine({.gl = true, .pixel_density = 2, .window_size = {8, 8}});
    // At density 2 the drawable becomes 40 by 20 pixels, so column 39 and row 19 exist only if it
    // followed the resize.
    machine.window().resize({20, 10});
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so red fills the lowest five, which are rows 15 to 19 of an
    // upright picture.
    glScissor(0, 0, 40, 5);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    const Pixels picture = machine.window().screenshot();
    EXPECT_EQ(picture.argbAt(39, 0), 0xFF0000FF);
    EXPECT_EQ(picture.argbAt(39, 19), 0xFFFF0000);
}

// The real backend on SDL's drivers that need no display and no sound card.
class Desktop : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads its driver names when it starts, so they must be set before the platform is
        // created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("PATH", folder.path().c_str(), 1);
        auto created =
            createDesktopPlatform({.arguments = {"-user=kira"}, .storage_folder = folder / "home"});
        ASSERT_TRUE(created) << created.error();
        desktop = std::move(*created);
    }
    // Without this, later tests in the same process could not find node to start the peer.
    void TearDown() override { setenv("PATH", path_.c_str(), 1); }

    // PATH leads nowhere but this folder, so the scripts keep to what the shell has built in, such
    // as echo and case.
    void install(const std::string& program, const std::string& script) {
        ASSERT_TRUE(replaceFile(folder / program, "#!/bin/sh\n" + script));
        std::filesystem::permissions(folder / program, std::filesystem::perms::owner_all);
    }

    ManualClock clock;
    // Declared before the platform, so the folder is removed only after the platform has gone.
    TempFolder folder;
    std::unique_ptr<Platform> desktop;

private:
    // Read when the fixture is constructed, which is before SetUp replaces PATH.
    std::string path_ = std::getenv("PATH");
};

TEST_F(Desktop, RunsFramesWithTheirEventsUntilItIsClosed) {
    std::vector<std::string> heard;
    // Connected after the platform was created and still told of the start's arguments: they are
    // announced later, ahead of the queued events.
    desktop->window().invoked.connect(
        [&](const Invocation& start) { heard.push_back(start.arguments.at(0)); });
    desktop->input().key_down.connect([&](const KeyInput& key) {
        heard.push_back(fmt::format("key {} shift={}", static_cast<int>(key.key), key.modifiers.shift));
    });
    desktop->input().mouse.connect([&](const MouseInput& mouse) {
        if (mouse.button == MouseButton::kRight)
            heard.push_back(fmt::format("right {} {}", mouse.x, mouse.y));
    });
    desktop->window().close_requested.connect([&] { desktop->quit(); });

    // The key events carry a scancode and no key symbol, so the codes must come from the scancode:
    // W gives 87, and the keypad's 4 gives 100 and not the 52 of the character.
    for (SDL_Event event :
         {SDL_Event{.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W, .mod = KMOD_RSHIFT}}},
          SDL_Event{.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_KP_4}}},
          SDL_Event{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 3, .y = 4}},
          SDL_Event{.type = SDL_QUIT}}) {
        SDL_PushEvent(&event);
    }
    // The queued SDL_QUIT ends the loop: it raises close_requested, whose listener calls quit().
    desktop->run([&] {
        desktop->poll();
        return 0.0;
    });
    EXPECT_THAT(heard, ElementsAre("-user=kira", "key 87 shift=true", "key 100 shift=false", "right 3 4"));
    EXPECT_THAT(reinterpret_cast<const char*>(glGetString(GL_VERSION)), HasSubstr("OpenGL ES"));
}

TEST_F(Desktop, OpensAsLargeAsThePlayerLeftTheWindow) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 500);
    // Lets the window read the size event before the platform goes.
    desktop->poll();
    desktop.reset();

    auto again = createDesktopPlatform({.storage_folder = folder / "home"});
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ((*again)->window().size(), (PixelSize{800, 500}));
}

// SDL's offscreen driver tells no frame, as a window manager may never do; nor does it give the window
// back its size from before fullscreen, so the test does what the X server would.
TEST_F(Desktop, FitsAWindowBackFromFullscreenOnceAndKeepsThePlayersOwnSize) {
    SDL_Window* native = SDL_GL_GetCurrentWindow();
    SDL_Rect room;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &room), 0);
    // Larger than the room both ways, so the size alone tells whether the window was fitted.
    const PixelSize players{room.w + 200, room.h + 100};
    const auto give = [&](PixelSize size) {
        SDL_SetWindowSize(native, size.width, size.height);
        desktop->poll();
    };
    // The start's moment runs from the first events.
    desktop->poll();
    // Takes the clock beyond the start's moment; the size given next counts as the player's and is
    // remembered.
    clock.advance(1100);
    give(players);

    Window& window = desktop->window();
    ASSERT_TRUE(window.setFullscreen(true));
    desktop->poll();
    ASSERT_TRUE(window.setFullscreen(false));
    // A slow frame before the window manager's events are read.
    clock.advance(2000);
    // Two seconds have passed since fullscreen was left, yet this size is still fitted: the moment
    // runs from the first poll after leaving, not from the call. With no frame told, the window
    // gets the whole room.
    give(players);
    EXPECT_EQ(window.size(), (PixelSize{room.w, room.h}));
    const Value remembered =
        parseJson(readWholeFile(folder / "home" / "window_size.json").toOptional().value_or(""));
    EXPECT_EQ(remembered["width"].intOr(0), players.width)
        << "the fitted size is the game's, not the player's";

    give(players);
    EXPECT_EQ(window.size(), (PixelSize{room.w, room.h}))
        << "a later restore within the moment is fitted too";
    clock.advance(1100);
    give(players);
    SDL_SetWindowPosition(native, 10, 10);
    desktop->poll();
    EXPECT_EQ(window.size(), players) << "later sizes and moves are the player's";
    // The same numbers as the fitted size, but outside the moment, so now they are remembered.
    give({room.w, room.h});
    const Value picked =
        parseJson(readWholeFile(folder / "home" / "window_size.json").toOptional().value_or(""));
    EXPECT_EQ(picked["width"].intOr(0), room.w)
        << "once the player has resized, the fitted size is theirs too";
    // Puts the oversized choice back on record, for the next start to fit.
    give(players);

    desktop.reset();
    auto again = createDesktopPlatform({.storage_folder = folder / "home"});
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ((*again)->window().size(), (PixelSize{room.w, room.h})) << "a remembered size fits the screen";
    // The event brings no size of its own, and it needs the new window's id to be taken as that
    // window's. It stands for the late news of a size which the start itself chose.
    SDL_Event told{.window = {.type = SDL_WINDOWEVENT,
                              .windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow()),
                              .event = SDL_WINDOWEVENT_SIZE_CHANGED}};
    SDL_PushEvent(&told);
    (*again)->poll();
    const Value kept =
        parseJson(readWholeFile(folder / "home" / "window_size.json").toOptional().value_or(""));
    EXPECT_EQ(kept["width"].intOr(0), players.width) << "the size fitted at the start is not the player's";
}

// Opening a page leaves fullscreen even where the window is not in it; the moment passes with the frames
// that follow, not with the player's next resize a minute later.
TEST_F(Desktop, KeepsThePlayersResizeLongAfterLeavingAFullscreenThatWasNot) {
    SDL_Window* native = SDL_GL_GetCurrentWindow();
    SDL_Rect room;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &room), 0);
    desktop->poll();
    clock.advance(1100);
    desktop->poll();

    ASSERT_TRUE(desktop->window().setFullscreen(false));
    // This poll starts the moment running, so the minute that follows uses it up. Without it the
    // moment would begin at the poll after the resize, and the player's size would be fitted.
    desktop->poll();
    clock.advance(60'000);
    const PixelSize players{room.w + 200, room.h + 100};
    SDL_SetWindowSize(native, players.width, players.height);
    desktop->poll();
    EXPECT_EQ(desktop->window().size(), players);
    const Value remembered =
        parseJson(readWholeFile(folder / "home" / "window_size.json").toOptional().value_or(""));
    EXPECT_EQ(remembered["width"].intOr(0), players.width);
}

TEST(DesktopWindow, ComesBackFromFullscreenWithItsTitleBarOnTheScreen) {
    // The fitted size is the wanted one cut to the room less the frame: 1366-4 = 1362 and 740-30 =
    // 710. The minimum wins over the room: 300 by 120 is left in the last case, and the result is
    // still 320 by 180.
    const struct {
        PixelSize wanted, room, frame, fitted;
    } cases[] = {
        {{1366, 768}, {1366, 768}, {0, 30}, {1366, 738}},
        {{1366, 768}, {1366, 740}, {4, 30}, {1362, 710}},
        {{1000, 600}, {1920, 1050}, {2, 24}, {1000, 600}},
        {{1366, 768}, {300, 150}, {0, 30}, {320, 180}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(fitWindowInto(each.wanted, each.room, each.frame, {320, 180}), each.fitted)
            << each.room.width << "x" << each.room.height;
    }

    // A window whose frame sticks out anywhere is centred on both axes, frame included. Beside the
    // panel, x is (1366-808)/2 + 4 = 283 and y is 28 + (740-634)/2 + 30 = 111, although only the
    // right side stuck out. Touching an edge is not sticking out: 562+800+4 is exactly 1366.
    const struct {
        PixelPoint at;
        PixelSize size;
        ScreenRoom room;
        WindowFrame frame;
        PixelPoint placed;
    } places[] = {
        // Framed within the room, it stays.
        {{100, 100}, {800, 600}, {{0, 0}, {1920, 1050}}, {2, 24, 2, 2}, {100, 100}},
        // Back from fullscreen at the corner, the title bar would be above the screen.
        {{0, 0}, {1366, 738}, {{0, 0}, {1366, 768}}, {0, 30, 0, 0}, {0, 30}},
        // Framed exactly on the room's edges, at the top left and at the bottom right, it stays.
        {{4, 58}, {800, 600}, {{0, 28}, {1366, 740}}, {4, 30, 4, 4}, {4, 58}},
        {{562, 164}, {800, 600}, {{0, 28}, {1366, 740}}, {4, 30, 4, 4}, {562, 164}},
        // Beside a panel at the top, and sticking out on the right.
        {{1000, 100}, {800, 600}, {{0, 28}, {1366, 740}}, {4, 30, 4, 4}, {283, 111}},
        // On the second display.
        {{0, 0}, {1000, 600}, {{1920, 0}, {1280, 1000}}, {0, 30, 0, 0}, {2060, 215}},
    };
    for (const auto& each : places) {
        EXPECT_EQ(placeWindowIn(each.at, each.size, each.room, each.frame), each.placed)
            << each.at.x << "," << each.at.y << " in " << each.room.at.x << "," << each.room.at.y;
    }
}

TEST_F(Desktop, OpensWebAddressesWithoutAShellAndNothingElse) {
    // Nothing is installed yet, so the error has to name the missing program.
    EXPECT_THAT(desktop->system().openAddress("http://game.test/", {}).error(), HasSubstr("xdg-open"));
    // Writes the number of arguments before the first one; the 1 expected below shows that the
    // address came as a single argument.
    install("xdg-open", fmt::format("echo \"$# $1\" > '{}'", (folder / "opened").string()));
    for (const char* refused : {"file:///etc/passwd", "--help", "javascript:alert(1)", "ws://game.test/"}) {
        EXPECT_FALSE(desktop->system().openAddress(refused, {})) << refused;
    }
    // The space and the backticks are percent-encoded, while $(id); arrives as it was written, not
    // carried out.
    EXPECT_TRUE(desktop->system().openAddress("https://game.test/a b?$(id);`id`", {}));
    EXPECT_TRUE(pollUntil([&] {
        return readWholeFile(folder / "opened").toOptional() == "1 https://game.test/a%20b?$(id);%60id%60\n";
    }));
}

TEST_F(Desktop, SaysSoWhenNoBrowserOpens) {
    install("xdg-open", fmt::format("echo \"$1\" >> '{}'; case $1 in *none*) exit 3;; esac",
                                    (folder / "opened").string()));
    std::vector<std::string> unopened;
    for (const char* url : {"https://game.test/none", "https://game.test/page"}) {
        // True says only that the program was started; how it ended comes later through the
        // callback. The url is captured by value because the loop variable is gone by then.
        EXPECT_TRUE(desktop->system().openAddress(url, [&unopened, url] { unopened.push_back(url); }));
    }
    // The two run at once, so either may write first.
    EXPECT_TRUE(pollUntil([&] {
        const std::string opened = readWholeFile(folder / "opened").toOptional().value_or("");
        return opened == "https://game.test/none\nhttps://game.test/page\n" ||
               opened == "https://game.test/page\nhttps://game.test/none\n";
    }));
    EXPECT_TRUE(pollUntil([&] { return !unopened.empty(); }));
    // Long enough for the second to have ended as well.
    pollUntil([&, until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300)] {
        return std::chrono::steady_clock::now() > until;
    });
    EXPECT_THAT(unopened, ElementsAre("https://game.test/none"));
}

// Each call replaces the zenity script, so the script's output and exit code play the user's
// choice.
TEST_F(Desktop, ThePickerReadsAFileWithinItsLimit) {
    const auto pick = [&](const std::string& script, std::size_t max_bytes) {
        install("zenity", script);
        std::optional<PickedFile> picked;
        EXPECT_TRUE(desktop->system().pickFile({"Images", "*.png", max_bytes},
                                               [&](PickedFile file) { picked = file; }));
        pollUntil([&] { return picked.has_value(); });
        return picked.value();
    };
    ASSERT_TRUE(replaceFile(folder / "my face.png", "12345"));
    const std::string chooses = fmt::format("echo '{}'", (folder / "my face.png").string());
    // The file has 5 bytes, so a limit of 5 still admits it and 4 does not. The space in its name
    // and the newline that echo adds must not spoil the path.
    const PickedFile file = pick(chooses, 5);
    EXPECT_EQ(file.name + ": " + file.content, "my face.png: 12345");
    EXPECT_EQ(pick(chooses, 4).outcome, PickedFile::Outcome::kTooLarge);
    EXPECT_EQ(pick("echo /no/such/file", 5).outcome, PickedFile::Outcome::kUnreadable);
    EXPECT_EQ(pick("exit 1", 5).outcome, PickedFile::Outcome::kCancelled);
}

TEST(DesktopStart, SaysWhatIsMissing) {
    // Earlier tests leave SDL's driver set, and a Wayland display can be found through the runtime
    // folder even without WAYLAND_DISPLAY.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"})
        unsetenv(name);
    EXPECT_THAT(createDesktopPlatform({}).error(), HasSubstr("no display"));

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "none such", 1);
    testing::internal::CaptureStderr();
    // Neither fault stops the start: no folder can be made under /dev/null, which is not a
    // directory, and the audio driver does not exist. Both are only told on stderr.
    EXPECT_TRUE(createDesktopPlatform({.storage_folder = "/dev/null/home"}));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::AllOf(HasSubstr("cannot write to /dev/null/home"), HasSubstr("no sound")));
}

}  // namespace
}  // namespace apsis
