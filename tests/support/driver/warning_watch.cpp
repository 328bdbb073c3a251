#include "support/driver/warning_watch.h"

#include <gtest/gtest.h>

#include "assets/image_loader.h"
#include "base/text.h"
#include "scene/debug_console.h"

namespace apsis {

namespace {

constexpr std::string_view kPictureNotLoaded = "zunAssetMan: loadBitmapNative: NOT loaded ";

// The game logs a picture that did not load as it logs everything else; one of its own is a fault all the
// same, which a scenario takes for a warning.
bool isOwnPictureLost(std::string_view line) {
    const std::size_t at = line.find(kPictureNotLoaded);
    if (at == std::string_view::npos) return false;
    const std::string_view rest = line.substr(at + kPictureNotLoaded.size());
    return ImageLoader::isOwnPicture(rest.substr(0, rest.find_first_of(" \n")));
}

}  // namespace

WarningWatch::WarningWatch() {
    listener_ = DebugConsole::logged.connect([this](std::string_view line, LogLevel level) {
        if (level == LogLevel::kLog && !isOwnPictureLost(line)) return;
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
