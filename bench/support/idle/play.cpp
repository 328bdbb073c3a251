#include "support/idle/play.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "server/service.h"
#include "support/idle/unreached.h"

namespace apsis::idle {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kStill = 10s;
constexpr auto kPatience = 90s;
// How long no frame may show nearly the whole window for the screen to count as still.
constexpr auto kCalm = 1s;
// Mean difference of a channel, of 255, below which the real window shows the same screen.
constexpr double kSameScreen = 14;
// Polls, a quarter of a second apart.
constexpr int kMatchesInARow = 6;
constexpr auto kClickAgain = 5s;
// How Mesa's software rasteriser names the threads that it draws with.
constexpr std::string_view kRasteriserThreads = "llvmpipe";

// A database in which the player is the veteran of the scenarios.
void prepareDatabase(const fs::path& file, bool is_first_visit) {
    if (is_first_visit) return;
    const pid_t child = fork();
    if (child == 0) {
        server::Service service({.content_folder = fs::path(APSIS_CONTENT_DIR), .database = file.string()});
        service.preparePlayer(kPlayer, returningPlayer());
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) giveUp("cannot prepare the database");
}

}  // namespace

Play::Play(const VirtualDisplay& display, const fs::path& programs, const Route& screen, const Way& way)
    : display_(display), folder_(fs::temp_directory_path() / fmt::format("apsis-idle-{}", getpid())) {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "home");
    const int port = freePort();
    std::ofstream(folder_ / "settings.json")
        << fmt::format(R"({{"server_url": "http://127.0.0.1:{}/"}})", port);
    if (!way.tutorials_read.empty()) std::ofstream(folder_ / "home" / "tutor.js") << way.tutorials_read;
    std::ofstream(folder_ / "home" / fmt::format("{}.js", kAnnouncementsDomain)) << kAnnouncementsMade;
    prepareDatabase(folder_ / "server.db", screen.is_first_visit);

    std::map<std::string, std::string> environment = display.environment();
    environment["APSIS_SETTINGS"] = (folder_ / "settings.json").string();
    environment["APSIS_HOME"] = (folder_ / "home").string();
    // The veteran was made on no device, and goes to the game's only when the host hands it over.
    std::vector<std::string> serving = {(programs / "apsis-server").string(), "--port", std::to_string(port),
                                        "--database", (folder_ / "server.db").string()};
    if (!screen.is_first_visit) serving.insert(serving.end(), {"--hand-over", kPlayer});
    server_.emplace(serving, environment);
    waitUntil("the server listens", [&] { return tryPort(port, &connect); });
    game_.emplace(std::vector<std::string>{(programs / "apsis").string(), std::string("-user=") + kPlayer},
                  environment);
    waitUntil("the window opens", [&] {
        window_ = display.xdotool("search --onlyvisible --pid " + std::to_string(game_->pid()));
        return !window_.empty();
    });
    window_ = window_.substr(0, window_.find('\n'));
    const unsigned long window = std::stoul(window_);
    const auto looks = [&](std::size_t index) {
        const Sketch shown = display.sketchOf(window);
        const double difference = shown.differenceFrom(way.steps[index].before);
        if (std::getenv("APSIS_BENCH_VERBOSE")) {
            std::cerr << "step " << index << " of the " << screen.name << ": " << difference << '\n';
            shown.save(fs::temp_directory_path() / "apsis-idle-shown.png");
            way.steps[index].before.save(fs::temp_directory_path() / "apsis-idle-wanted.png");
        }
        return difference < kSameScreen;
    };
    for (std::size_t index = 0; index < way.steps.size(); ++index) {
        // The real game may still be moving things into place, as the headless one waited for.
        int matches = 0;
        waitUntil(fmt::format("the {} looks as in the headless run before step {}", screen.name, index), [&] {
            matches = looks(index) ? matches + 1 : 0;
            return matches >= kMatchesInARow;
        });
        if (index + 1 == way.steps.size()) break;
        // A button may not take clicks yet though it shows, so the click is repeated while nothing changes.
        auto clicked = std::chrono::steady_clock::time_point();
        waitUntil(fmt::format("step {} of the {} has been taken", index, screen.name), [&] {
            if (std::chrono::steady_clock::now() - clicked < kClickAgain) return !looks(index);
            if (clicked.time_since_epoch().count() != 0 && !looks(index)) return true;
            click(way.steps[index].click);
            clicked = std::chrono::steady_clock::now();
            return false;
        });
    }
    std::this_thread::sleep_for(kSettle);
    // A screen may open with a long move of its whole picture, as the story's first scene does; one that
    // never stops moving is measured as it is.
    display.waitUntilStill(window, kCalm, kPatience);
}

Play::~Play() {
    game_.reset();
    server_.reset();
    fs::remove_all(folder_);
}

Play::Cost Play::cpuPercent() {
    if (game_->hasEnded()) giveUp("the game has ended");
    const double before = game_->cpuSeconds();
    const double own_before = game_->cpuSecondsBesides(kRasteriserThreads);
    const auto start = std::chrono::steady_clock::now();
    const double fps = display_.framesShown(std::stoul(window_), kStill);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {.all = (game_->cpuSeconds() - before) / wall * 100,
            .own = (game_->cpuSecondsBesides(kRasteriserThreads) - own_before) / wall * 100,
            .fps = fps,
            .resident_mib = game_->residentMib()};
}

void Play::click(Point at) {
    display_.xdotool(fmt::format("mousemove --window {} {} {}", window_, at.x, at.y));
    std::this_thread::sleep_for(300ms);
    display_.xdotool("click 1");
}

void Play::minimise() {
    display_.xdotool("windowminimize " + window_);
    std::this_thread::sleep_for(kSettle);
}

void Play::waitUntil(const std::string& what, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (game_ && game_->hasEnded()) giveUp("the game ended while waiting until " + what);
        if (std::chrono::steady_clock::now() > end) giveUp("waited in vain until " + what);
        std::this_thread::sleep_for(250ms);
    }
}

}  // namespace apsis::idle
