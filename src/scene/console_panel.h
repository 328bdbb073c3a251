// The debug console as it is seen: the newest lines, scrolled by the wheel, over a command line.
#pragma once

#include <deque>
#include <string>

#include "scene/debug_console.h"
#include "scene/image.h"
#include "scene/text_field.h"
#include "scene/text_input.h"

namespace apsis {

struct ConsoleLine {
    std::string text;
    LogLevel level;
};

class ConsolePanel : public Quad {
public:
    // `lines` must outlive the panel.
    ConsolePanel(const std::deque<ConsoleLine>& lines, double width, double height);

    void show(bool shown);
    void linesChanged();
    // Towards older lines, for a positive count.
    void scroll(int lines);

protected:
    void validate() override;

private:
    void addCloseButton();
    void submit();

    const std::deque<ConsoleLine>& lines_;
    Ref<TextField> log_;
    Ref<TextInput> command_;
    int hidden_newest_ = 0;
};

}  // namespace apsis
