// Facts about the machine, and the dialogs and programs of its own that the game can open.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/expected.h"

namespace apsis {

// How the game is delivered.
enum class Setting { kDesktop, kMobile, kWeb };

struct Capabilities {
    Setting setting = Setting::kDesktop;
    std::string os;
    std::string runtime_version;
    std::string manufacturer;
    // Most preferred first, such as "ru-RU"; never empty.
    std::vector<std::string> languages;
    bool is_debug_build = false;

    // The two-letter code of the preferred language.
    std::string language() const;
};

struct MemoryStats {
    std::size_t total_bytes = 0;    // In use by the game.
    std::size_t private_bytes = 0;  // Held by the process.
    std::size_t free_bytes = 0;     // Held by the allocator but not in use.
};

struct FileFilter {
    std::string description;
    std::string patterns;  // "*.jpg;*.png"
    // A larger file is reported with its size and is not read.
    std::size_t max_bytes = std::size_t{16} << 20;
};

struct PickedFile {
    enum class Outcome { kPicked, kCancelled, kTooLarge, kUnreadable };

    Outcome outcome = Outcome::kCancelled;
    std::string name = {};
    std::size_t size = 0;
    std::string content = {};
};

// A question with three answers, in a dialog of the system.
struct Question {
    enum class Answer { kYes, kNo, kLater };

    std::string title;
    std::string message;
    std::string yes_label;
    std::string no_label;
    std::string later_label;
};

class System {
public:
    virtual ~System() = default;

    virtual const Capabilities& capabilities() const = 0;
    virtual MemoryStats memoryStats() const = 0;
    // Hands unused memory back to the system where that is possible.
    virtual void releaseUnusedMemory() = 0;

    // Shows an "http" or "https" address in the player's browser, and refuses any other. A browser that
    // turns out not to open calls `on_unopened` later, where the system tells.
    virtual Expected<void> openAddress(const std::string& url, std::function<void()> on_unopened) = 0;
    // When the picker cannot open, that is the result and `on_done` is never called.
    virtual Expected<void> pickFile(const FileFilter& filter, std::function<void(PickedFile)> on_done) = 0;
    // Dismissing the dialog answers `kLater`.
    virtual Expected<void> ask(const Question& question, std::function<void(Question::Answer)> on_answer) = 0;
};

}  // namespace apsis
