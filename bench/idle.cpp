// What a still screen costs as the game is played: the program that ./run starts, in a real window on an X
// display, with the local server in a process of its own. A headless run of the same game finds the way to
// each screen, a click and the picture that comes before it a step. The real game is led along that way by
// the pointer, each click waiting until its window shows that picture, and then left alone: its CPU time, all
// threads, over ten seconds of wall time is the figure.
//
//     bench_idle [--only=NAME,...] [PROGRAMS...]
//
// NAME is a screen, or a screen and the window's height: "city.1080".
// PROGRAMS are folders that hold apsis and apsis-server, a column each; by default the one beside this
// program.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "base/json.h"
#include "core/mem_pool.h"
#include "game/social/menu_chat.h"
#include "game/story/comix_toc.h"
#include "platform/image_codec.h"
#include "scenarios/story/reader.h"
#include "scene/scene.h"
#include "server/service.h"
#include "support/city_steps.h"
#include "support/driver/screen.h"
#include "support/measure.h"

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace apsis {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kStill = 10s;
// After the last click, for the wipe and the tweens that a screen opens with.
constexpr auto kSettle = 3s;
constexpr auto kPatience = 90s;
constexpr PixelSize kWindowed = {1366, 768};
constexpr PixelSize kFullHd = {1920, 1080};
// The screens are compared in squares of this side, averaged, so that a particle or a caret does not count.
constexpr int kCell = 16;
// Mean difference of a channel, of 255, below which the real window shows the same screen.
constexpr double kSameScreen = 14;
// Polls, a quarter of a second apart.
constexpr int kMatchesInARow = 6;
constexpr auto kClickAgain = 5s;
constexpr const char* kPlayer = "pilot";

// A returning player, who has read the news and been asked to invite friends, so that nothing pops up.
server::PlayerSetup returningPlayer() {
    return veteran({.props = Value::record({{"prev_showro_ts", 2'000'000'000}, {"frns_invits", 1}})});
}

struct Route {
    const char* name;
    bool is_first_visit;
    std::vector<Query> (*way)();
};

const Route kRoutes[] = {
    {"station", false, [] { return std::vector<Query>{}; }},
    {"story", true, [] { return std::vector<Query>{}; }},
    {"city", false, [] { return std::vector<Query>{byTag(StationRoom::kExitButtonTag)}; }},
    {"hangar", false,
     [] {
         return std::vector<Query>{byTag(StationRoom::kExitButtonTag), byTag(MainCity::kFittingButtonTag)};
     }},
    {"shop", false,
     [] { return std::vector<Query>{byTag(StationRoom::kExitButtonTag), byTag("city_magbt")}; }},
    {"chat", false, [] { return std::vector<Query>{byTag(MenuChat::CHATBT_TAG)}; }},
};

// A screen reduced to the mean colour of each square.
struct Sketch {
    int columns = 0;
    int rows = 0;
    std::vector<double> rgb;

    static Sketch of(int width, int height, const std::function<Color(int x, int y)>& argb) {
        Sketch sketch{.columns = width / kCell, .rows = height / kCell};
        sketch.rgb.assign(static_cast<std::size_t>(sketch.columns) * sketch.rows * 3, 0);
        for (int y = 0; y < sketch.rows * kCell; ++y) {
            for (int x = 0; x < sketch.columns * kCell; ++x) {
                const Color pixel = argb(x, y);
                double* cell =
                    &sketch.rgb[(static_cast<std::size_t>(y / kCell) * sketch.columns + x / kCell) * 3];
                cell[0] += (pixel >> 16) & 0xff;
                cell[1] += (pixel >> 8) & 0xff;
                cell[2] += pixel & 0xff;
            }
        }
        for (double& channel : sketch.rgb) channel /= kCell * kCell;
        return sketch;
    }

    // For a look at what the bench saw.
    void save(const fs::path& file) const {
        Pixels pixels(columns, rows);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                const double* cell = &rgb[(static_cast<std::size_t>(y) * columns + x) * 3];
                std::uint8_t* pixel = pixels.at(x, y);
                for (int channel = 0; channel < 3; ++channel)
                    pixel[channel] = static_cast<std::uint8_t>(cell[channel]);
                pixel[3] = 255;
            }
        }
        if (const Expected<std::string> png = encodePng(pixels)) std::ofstream(file) << *png;
    }

    double differenceFrom(const Sketch& other) const {
        if (columns != other.columns || rows != other.rows || rgb.empty()) return 255;
        double sum = 0;
        for (std::size_t index = 0; index < rgb.size(); ++index)
            sum += std::abs(rgb[index] - other.rgb[index]);
        return sum / static_cast<double>(rgb.size());
    }
};

struct Step {
    Point click;  // In window pixels; none for the screen at the end of the way.
    Sketch before;
};

struct Way {
    std::vector<Step> steps;
    // The once-only pages that the headless player has been spared, for the real one to be spared too.
    std::string tutorials_read;
};

// A screen that cannot be reached gives no figure, and the others go on.
struct Unreached : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void giveUp(const std::string& why) {
    throw Unreached(why);
}

void writeWay(std::ostream& out, const Way& way) {
    out << way.tutorials_read.size() << '\n' << way.tutorials_read << '\n' << way.steps.size() << '\n';
    for (const Step& step : way.steps) {
        out << step.click.x << ' ' << step.click.y << ' ' << step.before.columns << ' ' << step.before.rows
            << '\n';
        for (const double channel : step.before.rgb) out << channel << ' ';
        out << '\n';
    }
}

Way readWay(std::istream& in) {
    Way way;
    std::size_t length = 0;
    in >> length;
    in.ignore();
    way.tutorials_read.resize(length);
    in.read(way.tutorials_read.data(), static_cast<std::streamsize>(length));
    std::size_t count = 0;
    in >> count;
    for (std::size_t index = 0; index < count && in; ++index) {
        Step step;
        in >> step.click.x >> step.click.y >> step.before.columns >> step.before.rows;
        step.before.rgb.resize(static_cast<std::size_t>(step.before.columns) * step.before.rows * 3);
        for (double& channel : step.before.rgb) in >> channel;
        way.steps.push_back(std::move(step));
    }
    if (!in || way.steps.empty()) giveUp("the headless run found no way");
    return way;
}

Sketch sketchOf(const Pixels& pixels) {
    return Sketch::of(pixels.width, pixels.height, [&](int x, int y) { return pixels.argbAt(x, y); });
}

// The headless game, in a process of its own since there is one game a process.
Way findWay(const Route& screen, PixelSize window) {
    int channel[2];
    if (pipe(channel) != 0) giveUp("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        GameOptions options{.gl = true, .uid = kPlayer, .window_size = window};
        if (!screen.is_first_visit) options.player = returningPlayer();
        GameDriver game(options);
        game.logIn();
        // Shutters and wipes look alike on every screen, so each picture is taken once they have gone.
        const auto settle = [&] {
            game.waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
            game.waitUntil("the wipe has ended", [] { return !Shutters::isStateTranGrad(); });
            game.wait(std::chrono::duration<double, std::milli>(kSettle).count());
        };
        if (screen.is_first_visit) game.waitFor(kTalk);
        Way way;
        for (const Query& target : screen.way()) {
            settle();
            game.hover(target);
            way.steps.push_back(
                {scene().stageToWindow(*reachablePoint(target)), sketchOf(game.screenshot())});
            game.tap(target);
        }
        settle();
        way.steps.push_back({{}, sketchOf(game.screenshot())});
        if (!screen.is_first_visit)
            way.tutorials_read = toJson(zunMemPool::getPersistentValue("tutor", std::nullopt));
        std::ostringstream text;
        writeWay(text, way);
        const std::string bytes = text.str();
        for (std::size_t written = 0; written < bytes.size();) {
            const ssize_t now = write(channel[1], bytes.data() + written, bytes.size() - written);
            if (now <= 0) _exit(1);
            written += static_cast<std::size_t>(now);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string bytes;
    char buffer[1 << 16];
    for (ssize_t now; (now = read(channel[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, now);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        giveUp(std::string("the headless run failed on ") + screen.name);
    std::istringstream in(bytes);
    return readWay(in);
}

// A program started by the bench, which ends with it.
class Child {
public:
    Child(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
          int keep_fd = -1) {
        pid_ = fork();
        if (pid_ != 0) return;
        // A bench that is stopped takes its programs with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        if (!std::getenv("APSIS_BENCH_VERBOSE")) dup2(quiet, STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != keep_fd) close(fd);
        }
        std::vector<char*> arguments;
        for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        kill(pid_, SIGTERM);
        for (int tries = 0; tries < 50 && !hasEnded(); ++tries) std::this_thread::sleep_for(100ms);
        if (!hasEnded()) kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    pid_t pid() const { return pid_; }
    bool hasEnded() const { return waitpid(pid_, nullptr, WNOHANG) == pid_ || kill(pid_, 0) != 0; }

    // User and system time of every thread so far.
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double user = 0;
        double system = 0;
        // After the name: state is the 3rd field, utime the 14th and stime the 15th.
        for (int index = 3; index <= 15 && fields >> field; ++index) {
            if (index == 14) user = std::stod(field);
            if (index == 15) system = std::stod(field);
        }
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t pid_ = -1;
};

std::string runText(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Whether `act` succeeds on a fresh socket at that port.
bool tryPort(int port, int (*act)(int, const sockaddr*, socklen_t)) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    const bool done = act(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return done;
}

int freePort() {
    for (int port = 18470; port < 18570; ++port) {
        if (tryPort(port, &bind)) return port;
    }
    giveUp("no free port");
}

// An X display of our own, with or without a window manager: without one the game cannot go fullscreen and
// keeps its window; with one it fills the screen, as it does on a desktop.
class VirtualDisplay {
public:
    explicit VirtualDisplay(bool with_window_manager) {
        int ready[2];
        if (pipe(ready) != 0) giveUp("no pipe");
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen",
                                                 "0", fmt::format("{}x{}x24", kFullHd.width, kFullHd.height),
                                                 "-nolisten", "tcp"},
                        std::map<std::string, std::string>{}, ready[1]);
        close(ready[1]);
        char number[16] = {};
        if (read(ready[0], number, sizeof number - 1) <= 0) giveUp("Xvfb did not start");
        close(ready[0]);
        name_ = ":" + std::string(number, strcspn(number, "\n"));
        // A display that has only just started may not take connections at once.
        for (int tries = 0; tries < 20 && !x_; ++tries) {
            x_ = XOpenDisplay(name_.c_str());
            if (!x_) std::this_thread::sleep_for(250ms);
        }
        if (!x_) giveUp("cannot open " + name_);
        if (with_window_manager) {
            manager_.emplace(std::vector<std::string>{"openbox"}, environment());
            std::this_thread::sleep_for(1s);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() {
        manager_.reset();
        XCloseDisplay(x_);
    }

    std::map<std::string, std::string> environment() const { return {{"DISPLAY", name_}}; }
    std::string xdotool(const std::string& arguments) const {
        return runText("DISPLAY=" + name_ + " xdotool " + arguments + " 2>/dev/null");
    }

    Sketch sketchOf(unsigned long window) const {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(x_, window, &attributes)) return {};
        XImage* image = XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image) return {};
        Sketch sketch = Sketch::of(attributes.width, attributes.height, [&](int x, int y) {
            return static_cast<Color>(XGetPixel(image, x, y) & 0xffffff);
        });
        XDestroyImage(image);
        return sketch;
    }

private:
    std::optional<Child> server_;
    std::optional<Child> manager_;
    std::string name_;
    ::Display* x_ = nullptr;
};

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

struct Figures {
    double still = 0;
    std::optional<double> hidden;
};

class Play {
public:
    Play(const VirtualDisplay& display, const fs::path& programs, const Route& screen, const Way& way)
        : display_(display), folder_(fs::temp_directory_path() / fmt::format("apsis-idle-{}", getpid())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "home");
        const int port = freePort();
        std::ofstream(folder_ / "settings.json")
            << fmt::format(R"({{"server_url": "http://127.0.0.1:{}/"}})", port);
        if (!way.tutorials_read.empty()) std::ofstream(folder_ / "home" / "tutor.js") << way.tutorials_read;
        prepareDatabase(folder_ / "server.db", screen.is_first_visit);

        std::map<std::string, std::string> environment = display.environment();
        environment["APSIS_SETTINGS"] = (folder_ / "settings.json").string();
        environment["APSIS_HOME"] = (folder_ / "home").string();
        server_.emplace(
            std::vector<std::string>{(programs / "apsis-server").string(), "--port", std::to_string(port),
                                     "--database", (folder_ / "server.db").string()},
            environment);
        waitUntil("the server listens", [&] { return tryPort(port, &connect); });
        game_.emplace(
            std::vector<std::string>{(programs / "apsis").string(), std::string("-user=") + kPlayer},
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
            waitUntil(fmt::format("the {} looks as in the headless run before step {}", screen.name, index),
                      [&] {
                          matches = looks(index) ? matches + 1 : 0;
                          return matches >= kMatchesInARow;
                      });
            if (index + 1 == way.steps.size()) break;
            // A button may not take clicks yet though it shows, so the click is repeated while nothing
            // changes.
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
    }
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;
    ~Play() {
        game_.reset();
        server_.reset();
        fs::remove_all(folder_);
    }

    // Percent of a core over a still while.
    double cpuPercent() {
        if (game_->hasEnded()) giveUp("the game has ended");
        const double before = game_->cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kStill);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return (game_->cpuSeconds() - before) / wall * 100;
    }

    // As a hand does: onto the button, and a moment later a click.
    void click(Point at) {
        display_.xdotool(fmt::format("mousemove --window {} {} {}", window_, at.x, at.y));
        std::this_thread::sleep_for(300ms);
        display_.xdotool("click 1");
    }

    void minimise() {
        display_.xdotool("windowminimize " + window_);
        std::this_thread::sleep_for(kSettle);
    }

private:
    void waitUntil(const std::string& what, const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (!condition()) {
            if (game_ && game_->hasEnded()) giveUp("the game ended while waiting until " + what);
            if (std::chrono::steady_clock::now() > end) giveUp("waited in vain until " + what);
            std::this_thread::sleep_for(250ms);
        }
    }

    const VirtualDisplay& display_;
    fs::path folder_;
    std::optional<Child> server_;  // Before the game, which it outlives.
    std::optional<Child> game_;
    std::string window_;
};

}  // namespace
}  // namespace apsis

int main(int count, char** arguments) {
    using namespace apsis;
    std::vector<fs::path> programs;
    std::string only;
    for (const std::string_view argument : std::vector<std::string_view>(arguments + 1, arguments + count)) {
        if (argument.starts_with("--only=")) {
            only = "," + std::string(argument.substr(7)) + ",";
        } else {
            programs.emplace_back(argument);
        }
    }
    if (programs.empty()) programs.push_back(fs::canonical("/proc/self/exe").parent_path());

    const auto wanted = [&](const Route& screen, bool fullscreen) {
        const auto named = [&](const std::string& name) { return only.find("," + name + ",") != only.npos; };
        return only.empty() || named(screen.name) ||
               named(fmt::format("{}.{}", screen.name, fullscreen ? kFullHd.height : kWindowed.height));
    };
    for (const bool fullscreen : {false, true}) {
        if (std::none_of(std::begin(kRoutes), std::end(kRoutes),
                         [&](const Route& screen) { return wanted(screen, fullscreen); }))
            continue;
        std::optional<VirtualDisplay> display;
        try {
            display.emplace(fullscreen);
        } catch (const Unreached& failure) {
            std::cerr << "bench_idle: " << failure.what() << std::endl;
            continue;
        }
        for (const Route& screen : kRoutes) {
            if (!wanted(screen, fullscreen)) continue;
            const std::string name = fmt::format("idle.{}{}.cpu_pct", screen.name, fullscreen ? ".1080" : "");
            const bool hides = fullscreen && std::string_view(screen.name) == "city";
            std::string still = name;
            std::string hidden = "idle.hidden.cpu_pct";
            try {
                const Way way = findWay(screen, fullscreen ? kFullHd : kWindowed);
                for (const fs::path& folder : programs) {
                    Play play(*display, folder, screen, way);
                    still += fmt::format(" {:.1f}", play.cpuPercent());
                    if (!hides) continue;
                    play.minimise();
                    hidden += fmt::format(" {:.1f}", play.cpuPercent());
                }
            } catch (const Unreached& failure) {
                std::cerr << "bench_idle: " << name << ": " << failure.what() << std::endl;
                continue;
            }
            std::cout << still << std::endl;
            if (hides) std::cout << hidden << std::endl;
        }
    }
}
