/*
 * Plays the game headless in a forked process to learn where to click on the way to a screen and
 * what each stage looks like. The child writes the finished Way as text into a pipe, and the
 * parent collects it, checks the exit status and parses it. writeWay and readWay must therefore
 * agree on the order of fields.
 */
#include "support/idle/way.h"

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "base/json.h"
#include "core/mem_pool.h"
#include "scenarios/story/reader.h"
#include "scene/scene.h"
#include "support/city_steps.h"
#include "support/driver/screen.h"
#include "support/idle/unreached.h"

namespace apsis::idle {
namespace {

void writeWay(std::ostream& out, const Way& way) {
    // The length goes first because the text may hold blanks and newlines that would stop a
    // formatted read.
    out << way.tutorials_read.size() << '\n' << way.tutorials_read << '\n' << way.steps.size() << '\n';
    for (const Step& step : way.steps) {
        out << step.click.x << ' ' << step.click.y << ' ' << step.before.columns << ' ' << step.before.rows
            << '\n';
        // The stream's default precision keeps six significant digits: 127.38671875 arrives as
        // 127.387.
        for (const double channel : step.before.rgb) out << channel << ' ';
        out << '\n';
    }
}

Way readWay(std::istream& in) {
    Way way;
    std::size_t length = 0;
    in >> length;
    // Skips the newline after the length, so that the read starts at the text's first byte.
    in.ignore();
    way.tutorials_read.resize(length);
    in.read(way.tutorials_read.data(), static_cast<std::streamsize>(length));
    std::size_t count = 0;
    in >> count;
    for (std::size_t index = 0; index < count && in; ++index) {
        Step step;
        in >> step.click.x >> step.click.y >> step.before.columns >> step.before.rows;
        // The number of channels is not written; it follows from the columns and rows just read.
        step.before.rgb.resize(static_cast<std::size_t>(step.before.columns) * step.before.rows * 3);
        for (double& channel : step.before.rgb) in >> channel;
        way.steps.push_back(std::move(step));
    }
    // A stream that ends early leaves `in` failed, so a partial way is never returned.
    if (!in || way.steps.empty()) giveUp("the headless run found no way");
    return way;
}

Sketch sketchOf(const Pixels& pixels) {
    return Sketch::of(pixels.width, pixels.height, [&](int x, int y) { return pixels.argbAt(x, y); });
}

}  // namespace

server::PlayerSetup returningPlayer() {
    return veteran({.props = Value::record({{"prev_showro_ts", 2'000'000'000}, {"frns_invits", 1}})});
}

Way findWay(const Route& screen, PixelSize window) {
    int channel[2];
    if (pipe(channel) != 0) giveUp("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        GameOptions options{.gl = true, .uid = kPlayer, .window_size = window};
        if (!screen.is_first_visit) options.player = returningPlayer();
        GameDriver game(options);
        // Set before logging in, so that the record is in place when the game begins.
        for (const auto& [name, next] : parseJson(kAnnouncementsMade).entries())
            zunMemPool::setPersistentValue(kAnnouncementsDomain, name, next);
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
            // The hover precedes the screenshot, so the picture shows the target as it looks under
            // the pointer just before the click.
            game.hover(target);
            way.steps.push_back(
                {scene().stageToWindow(*reachablePoint(target)), sketchOf(game.screenshot())});
            game.tap(target);
        }
        settle();
        // The destination gets a step without a click, so three targets give four steps.
        way.steps.push_back({{}, sketchOf(game.screenshot())});
        if (!screen.is_first_visit)
            way.tutorials_read = toJson(zunMemPool::getPersistentValue("tutor", std::nullopt));
        std::ostringstream text;
        writeWay(text, way);
        const std::string bytes = text.str();
        // A write to a pipe may take only part of the bytes, so the rest is offered again.
        for (std::size_t written = 0; written < bytes.size();) {
            const ssize_t now = write(channel[1], bytes.data() + written, bytes.size() - written);
            if (now <= 0) _exit(1);
            written += static_cast<std::size_t>(now);
        }
        _exit(0);
    }
    // Unless the parent closes its copy of the write end, its reads never meet the end of the
    // data.
    close(channel[1]);
    std::string bytes;
    char buffer[1 << 16];
    for (ssize_t now; (now = read(channel[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, now);
    close(channel[0]);
    int status = 0;
    // Waiting comes after reading: a child with more to write than the pipe holds would otherwise
    // block, and the parent with it.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        giveUp(std::string("the headless run failed on ") + screen.name);
    std::istringstream in(bytes);
    return readWay(in);
}

}  // namespace apsis::idle
