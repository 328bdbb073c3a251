// Plays the real client against the local server, both in this process and on virtual time, so ten
// minutes of play take about a second. It acts only as a player can: through the window's mouse and keys.
//
//     TEST(Shop, SellsAnItem) {
//         GameDriver game({.player = veteran({.items = {"3x401"}})});
//         game.logIn();
//         game.tap(byPicture("shop_btn"));
//         game.tap(byText(_l("LABEL.SELL")));
//         game.picture("shop_sale");
//         game.waitUntil("the sale is booked", [&] { return !game.server().commands("artf_tap").empty(); });
//     }
//
// Whatever cannot be done in time ends the test with a description of the screen and the end of the log.
// A warning fails the test too, unless it is routine (driver/routine_warnings.cpp) or was allowed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/signal.h"
#include "data/user.h"
#include "platform/headless/headless_platform.h"
#include "server/player_setup.h"
#include "support/driver/query.h"
#include "support/local_server.h"

namespace apsis {

class Application;
class WarningWatch;

struct GameOptions {
    std::vector<std::string> arguments = {};
    // A real rasteriser even outside the tour, for tests that read pixels.
    bool gl = false;
    // In the web setting: changes the visit that the hosting page reports.
    std::function<void(PageVisit&)> page = {};
    // False leaves the routes to the test, as for the second of two clients.
    bool own_server = true;
    // Without one, the server meets the player for the first time.
    std::optional<server::PlayerSetup> player = {};
    std::uint64_t seed = 1;
    server::Options server = LocalServer::quietOptions();
    Setting setting = Setting::kDesktop;
    // Without one, storage is in memory. With one, and a database file, a later run can go on.
    std::filesystem::path storage_folder = {};
    // The once-only tutorial pages: by default only a player without a setup sees them.
    std::optional<bool> tutorials = {};
    // Empty for the id that the game makes up on a first start.
    std::string uid = "pilot";
    std::int64_t wall_ms = ManualClock::kDefaultStart;
    PixelSize window_size = {1366, 768};
    std::string working_folder = "/games/apsis";
};

// A player who is past the first talk and the newcomers' locks, with what `more` gives on top.
server::PlayerSetup veteran(server::PlayerSetup more = {});

// Runs `play` in a process of its own and waits for it: the way to start a game more than once in a test.
// Call it before this process has a GameDriver. Its failures are the test's.
void playInOwnProcess(const std::function<void()>& play);

class GameDriver {
public:
    static constexpr int kPatienceMs = 20'000;

    // Sets up platform and server. The client starts with the first tick, so the test can prepare more.
    explicit GameDriver(GameOptions options = {});
    ~GameDriver();

    // Plays until the splash has gone and the first screen is there.
    void logIn();

    void tick();
    void wait(double ms);
    void waitUntil(const std::string& what, const std::function<bool()>& condition,
                   double patience_ms = kPatienceMs);
    void waitForScreen(std::string_view state, double patience_ms = kPatienceMs);
    // Until every queued main-API command has been answered.
    void waitForServer();

    // The topmost match that is on screen, or null; all of them from the bottom up.
    Ref<Node> find(const Query& query) const;
    std::vector<Ref<Node>> findAll(const Query& query) const;
    bool sees(const Query& query) const { return static_cast<bool>(find(query)); }
    Ref<Node> waitFor(const Query& query, double patience_ms = kPatienceMs);
    void waitUntilGone(const Query& query, double patience_ms = kPatienceMs);

    // Waits until a match has come to rest where the pointer can reach it, then clicks it. A button that is
    // shut out by a dialog is clicked all the same, and refuses.
    void tap(const Query& query);
    void hover(const Query& query);
    // In stage coordinates. Each takes a tick or a few.
    void tapAt(Point point);
    void moveTo(Point point);
    void drag(Point from, Point to, double ms = 300);
    void turnWheel(double notches);
    void pressKey(Key key, Modifiers modifiers = {});
    void type(std::string_view text);

    // Marks the screen as worth a picture; `./run tour` saves it under that name. Lets animations settle
    // first. Fails when the screen shows a raw macro.
    void picture(const std::string& name, double settle_ms = 700);
    // Empty unless the game has GL.
    Pixels screenshot();
    // Tags, pictures and texts that are on screen, a line each.
    std::string describeScreen() const;

    // Warnings that contain the text no longer fail the test.
    void allowWarning(std::string text);
    // All so far, routine ones too.
    const std::vector<std::string>& warnings() const;

    ManualClock& clock() { return clock_; }
    HeadlessPlatform& platform() { return platform_; }
    LocalServer& server();
    Application& application();
    // The client's record of the player.
    TUser& user();
    // The server's.
    server::Player storedPlayer();

    // At the end of each tick, outside the game's frame.
    Signal<> ticked;

private:
    [[noreturn]] void giveUp(const std::string& what) const;
    Point waitUntilReachable(const Query& query);
    void hostInPage();

    GameOptions options_;
    ManualClock clock_;
    HeadlessPlatform platform_;
    std::unique_ptr<WarningWatch> warnings_;
    std::unique_ptr<LocalServer> server_;
    std::unique_ptr<Application> application_;
    bool must_skip_tutorials_ = false;
};

}  // namespace apsis
