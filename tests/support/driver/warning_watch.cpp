#include "support/driver/warning_watch.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "scene/debug_console.h"

namespace apsis {

WarningWatch::WarningWatch() {
    listener_ = DebugConsole::logged.connect([this](std::string_view line, LogLevel level) {
        if (level == LogLevel::kLog) return;
        seen.emplace_back(line);
        const auto is_allowed = [line](const std::string& text) { return contains(line, text); };
        if (isRoutineWarning(line) || std::any_of(allowed.begin(), allowed.end(), is_allowed)) return;
        ADD_FAILURE() << "the game warned: " << substr16(line, 0, 1500);
    });
}

WarningWatch::~WarningWatch() {
    DebugConsole::logged.disconnect(listener_);
}

}  // namespace apsis
