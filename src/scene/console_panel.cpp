/*
 * Shows a window of lines onto a log that it refers to but doesn't own, with a command line
 * beneath. Changes to the log, the scroll position or visibility end in `linesChanged`, which
 * invalidates the panel, and `validate` then rebuilds the text. An entered command goes to
 * `DebugConsole::run`.
 */
#include "scene/console_panel.h"

#include "base/text.h"

namespace apsis {
namespace {

constexpr double kFontSize = 13;
constexpr double kMargin = 6;
constexpr double kCommandHeight = 24;
constexpr int kShownLength = 2000;
constexpr Color kBackground = 0x0B0F2A;
constexpr Color kCommandBackground = 0x16244F;
// Indexed by `LogLevel`; `validate` makes one text format of each in this order, so a new level
// needs a colour here.
constexpr Color kLevelColors[] = {0xC9DAFA, 0xFFB52E, 0xFF5468};

TextFormat monospace(Color color) {
    return {.font = OutlineFont::kMonospaceName, .size = kFontSize, .color = color};
}

}  // namespace

ConsolePanel::ConsolePanel(const std::deque<ConsoleLine>& lines, double width, double height)
    : Quad(width, height, kBackground),
      lines_(lines),
      log_(make<TextField>(monospace(kWhite), width - 2 * kMargin)),
      command_(make<TextInput>(width - kCommandHeight, kCommandHeight, monospace(kWhite))) {
    name = "debug_console";
    const auto strip = make<Quad>(width, kCommandHeight, kCommandBackground);
    strip->setY(height - kCommandHeight);
    strip->addChild(command_);
    addChild(log_);
    addChild(strip);
    addCloseButton();
    setMask(Rect(0, 0, width, height));
    setVisible(false);
    command_->entered.connect(whileAlive(this, &ConsolePanel::submit));
}

void ConsolePanel::addCloseButton() {
    const auto cross = make<TextField>(
        TextFormat{.size = kCommandHeight - kMargin, .color = kWhite, .align = TextAlign::Center},
        kCommandHeight);
    cross->setText("×");
    cross->setPosition(size() - Point(kCommandHeight, kCommandHeight));
    cross->setTouchable(true);
    cross->setUseHandCursor(true);
    cross->touched.connect(whileAlive(this, [](ConsolePanel& panel, const TouchEvent& touch) {
        if (touch.phase == TouchPhase::End) panel.show(false);
    }));
    addChild(cross);
}

void ConsolePanel::show(bool shown) {
    if (shown && parent()) parent()->addChild(this);
    setVisible(shown);
    shown ? command_->setFocus() : command_->clearFocus();
    // Has to follow `setVisible`, as `linesChanged` ignores a hidden panel; this picks up what was
    // logged meanwhile.
    linesChanged();
}

void ConsolePanel::linesChanged() {
    if (visible()) invalidate();
}

void ConsolePanel::scroll(int lines) {
    // The lower bound is applied last, so an empty log, whose upper bound is -1, gives 0. With 10
    // lines the count stays within 0 to 9 and the oldest remains in view.
    hidden_newest_ = std::max(std::min(hidden_newest_ + lines, static_cast<int>(lines_.size()) - 1), 0);
    linesChanged();
}

void ConsolePanel::submit() {
    const std::string line = command_->text();
    command_->setText({});
    // Back to the newest lines before the command runs, so that its output is in view.
    hidden_newest_ = 0;
    DebugConsole::run(line);
}

void ConsolePanel::validate() {
    const double room = size().y - kCommandHeight - kMargin;
    // The log can be cleared while scrolled back, leaving more lines hidden than exist.
    const int end = std::max(static_cast<int>(lines_.size()) - hidden_newest_, 0);
    StyledText text;
    for (const Color color : kLevelColors) text.formats.push_back(monospace(color));
    // A height of 220 leaves 190 of room, which at 13 a line makes 14 lines.
    for (int i = std::max(end - static_cast<int>(room / kFontSize), 0); i < end; ++i) {
        const StyledText line = StyledText::plain(substr16(lines_[i].text, 0, kShownLength) + "\n", {});
        for (StyledText::Character character : line.characters) {
            character.format = static_cast<size_t>(lines_[i].level);
            text.characters.push_back(character);
        }
    }
    log_->setStyledText(text);
    // A short log starts at the margin. One that wraps to a height of 250 in a room of 190 goes to
    // -60, so its newest lines stay visible and the mask cuts the top.
    log_->setPosition(kMargin, std::min(room - log_->height(), kMargin));
}

}  // namespace apsis
