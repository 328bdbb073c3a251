/*
 * Keeps the log, the commands and the options in one static `Console`, apart from the panel that
 * shows them. `log` works with or without a panel; `start` makes one, hangs it on the stage and
 * connects typing and the wheel to it. Command lines come in through `run`, which calls an action
 * or logs the list of commands.
 */
#include "scene/debug_console.h"

#include <cstdio>
#include <map>

#include "base/number.h"
#include "base/text.h"
#include "platform/platform.h"
#include "scene/console_panel.h"
#include "scene/scene.h"

namespace apsis {
namespace {

constexpr size_t kMaxLines = 1000;

struct Console {
    std::deque<ConsoleLine> lines;
    std::map<std::string, std::function<void(const std::string&)>> commands;
    // Weak, so the stage decides how long the panel lives, and a new `start` can make another
    // after it has gone.
    Weak<ConsolePanel> panel;
    DebugConsole::Options options;
    std::string last_typed;
};

Console& console() {
    // Made on first use, so lines can be logged and commands added before `start`.
    static Console instance;
    return instance;
}

void refreshPanel() {
    if (const auto panel = console().panel.lock()) panel->linesChanged();
}

void watchForPassword(ConsolePanel& panel, const std::string& typed) {
    const std::string& password = console().options.password;
    std::string& last = console().last_typed;
    // Text typed into a focused field, the console's own command line included, doesn't count
    // towards the password.
    if (password.empty() || TextInput::focused()) return;
    last += typed;
    // Keeps just the newest bytes, as many as the password has: with "abc", typing "xab" and then
    // "c" leaves "abc" and matches.
    if (last.size() > password.size()) last.erase(0, last.size() - password.size());
    if (last != password) return;
    // Without this the old match would linger; the whole password must be typed again to hide the
    // panel.
    last.clear();
    panel.show(!panel.visible());
}

// The standard error stream has no colours to tell a warning by, so its level is told in words, behind the
// time stamp that opens the line when it has one. Otherwise the routine log reads as warnings.
void trace(std::string_view line, LogLevel level) {
    static constexpr std::string_view kLevelWords[] = {"", "warning: ", "fatal: "};
    constexpr std::string_view kStampEnd = "] ";
    // "[12:00] disk low" as a warning becomes "[12:00] warning: disk low". A line that opens with
    // a bracket but has no "] " gets the word in front.
    const std::size_t stamp_end = line.starts_with('[') ? line.find(kStampEnd) : std::string_view::npos;
    const std::size_t words_at = stamp_end == std::string_view::npos ? 0 : stamp_end + kStampEnd.size();
    const std::string_view stamp = line.substr(0, words_at);
    const std::string_view words = kLevelWords[static_cast<std::size_t>(level)];
    const std::string_view rest = line.substr(words_at);
    // The lengths are passed along because a string view need not end in a zero byte.
    std::fprintf(stderr, "%.*s%.*s%.*s\n", static_cast<int>(stamp.size()), stamp.data(),
                 static_cast<int>(words.size()), words.data(), static_cast<int>(rest.size()), rest.data());
}

void scrollUnderPointer(ConsolePanel& panel, const WheelInput& wheel) {
    if (!panel.contains(scene().nodeAt(scene().windowToStage({wheel.x, wheel.y})))) return;
    panel.scroll(toInt(roundHalfUp(wheel.notches * WheelInput::kLinesPerNotch)));
}

}  // namespace

void DebugConsole::start(Stage& stage, const Options& options) {
    // Stored even if a panel exists, so a second `start` changes the password but not the height.
    console().options = options;
    if (console().panel.lock()) return;
    const auto panel = make<ConsolePanel>(console().lines, stage.stageWidth(), options.height);
    console().panel = panel;
    stage.addChild(panel);
    platform().input().text.connect(whileAlive(panel, watchForPassword));
    platform().input().wheel.connect(whileAlive(panel, scrollUnderPointer));
}

void DebugConsole::setVisible(bool visible) {
    if (const auto panel = console().panel.lock()) panel->show(visible);
}

bool DebugConsole::isVisible() {
    const auto panel = console().panel.lock();
    return panel && panel->visible();
}

void DebugConsole::log(std::string_view line, LogLevel level) {
    auto& lines = console().lines;
    // Dropping one before adding one holds the log at `kMaxLines`.
    if (lines.size() == kMaxLines) lines.pop_front();
    lines.push_back({std::string(line), level});
    if (tracing) trace(line, level);
    refreshPanel();
    // Sent last, so a listener that calls `allLog` finds the new line there.
    logged.emit(line, level);
}

void DebugConsole::clear() {
    console().lines.clear();
    refreshPanel();
}

std::string DebugConsole::allLog() {
    std::vector<std::string> texts;
    for (const ConsoleLine& line : console().lines) texts.push_back(line.text);
    return join(texts, "\n");
}

void DebugConsole::addSlashCommand(const std::string& name, std::function<void(const std::string&)> action) {
    // Adding a name again replaces its action.
    console().commands["/" + name] = std::move(action);
}

void DebugConsole::run(std::string_view command_line) {
    const std::string_view line = trimmed(command_line);
    if (line.empty()) return;
    // "/give  gold 5" splits into "/give" and "gold 5"; without a space the whole line is the name
    // and the action gets an empty string.
    const std::string name(line.substr(0, line.find(' ')));
    if (const auto command = console().commands.find(name); command != console().commands.end()) {
        return command->second(std::string(trimmed(line.substr(name.size()))));
    }
    // A command added under the name "help" is found above and takes the place of this list.
    std::string help = name == "/help" ? "Commands:" : "Unknown command " + name + ". Commands:";
    for (const auto& [known, action] : console().commands) help += " " + known;
    log(help);
}

}  // namespace apsis
