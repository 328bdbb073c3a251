/*
 * Builds stack traces as text and keeps the books on live objects. Each zunRefCounter holds weak
 * references, so watching does not keep an object alive, and the counts come from checking which
 * references have expired. A list shared by all counters lets a report find them by name.
 */
#include "core/diagnostics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "base/text.h"
#include "base/value.h"
#include "core/configs.h"
#include "platform/platform.h"
#include "platform/system.h"

#ifdef __GLIBC__
#include <execinfo.h>
#endif

namespace apsis {
namespace {

// Gives an empty list where no trace can be had, which stack_gettrace turns into its note.
std::vector<std::string> callers() {
#ifdef __GLIBC__
    constexpr int kDeepest = 48;
    std::array<void*, kDeepest> frames{};
    const int count = backtrace(frames.data(), kDeepest);
    const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames.data(), count), std::free);
    // Entry 0 is this function itself and is left out. The names lie in a single block that is
    // freed on return, so they are copied into strings here.
    if (names && count > 0) return {names.get() + 1, names.get() + count};
#endif
    return {};
}

// Never destroyed, as counters are static objects themselves.
std::vector<const zunRefCounter*>& listedCounters() {
    static auto* const counters = new std::vector<const zunRefCounter*>;
    return *counters;
}

// Shared by all counters, so a serial is unique across kinds and a higher one was watched later.
int last_serial = 0;

}  // namespace

void GCUtils::callgc() {
    // May be called before the platform exists; it then does nothing.
    if (hasPlatform()) platform().system().releaseUnusedMemory();
}

std::string GCUtils::stack_gettrace(const std::exception* error) {
    const std::vector<std::string> frames = callers();
    if (frames.empty()) return "[Stack: absent, release mode]";
    return fmt::format("[Stack: debug mode]\n{}\n\tat {}", error ? error->what() : "Error",
                       join(frames, "\n\tat "));
}

std::string GCUtils::exceptionText(const std::exception_ptr& error) {
    try {
        // An exception_ptr can be inspected only by throwing it again, and a null one must not be
        // rethrown.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "exception of an unknown type";
    }
    return "no exception";
}

std::string GCUtils::stack_getfuncname(int atlevel) {
    const std::vector<std::string> lines = split(stack_gettrace(), "\n");
    // Without a trace the text has one line, so every level but 0 gives the placeholder.
    return atlevel >= 0 && atlevel < std::ssize(lines) ? lines[atlevel] : "\tat ???";
}

zunRefCounter::zunRefCounter(std::string name, bool details) : name_(std::move(name)), details_(details) {
    auto& counters = listedCounters();
    const auto is_namesake = [this](const zunRefCounter* other) { return other->name_ == name_; };
    // A later namesake counts its own objects but is not listed, and it does not move up when the
    // first one goes.
    if (std::none_of(counters.begin(), counters.end(), is_namesake)) counters.push_back(this);
}

zunRefCounter::~zunRefCounter() {
    std::erase(listedCounters(), this);
}

const std::vector<const zunRefCounter*>& zunRefCounter::listed() {
    return listedCounters();
}

void zunRefCounter::watch(RefCounted* object) {
    // Switching tracking off only stops new entries; objects watched earlier are still counted.
    if (!zunConfigs::MODULES.zunRefCounter.track_refs) return;
    // The dead are dropped whenever the list would have to grow, which costs a constant time on average.
    if (watched_.size() == watched_.capacity()) {
        std::erase_if(watched_, [](const Watched& entry) { return entry.object.expired(); });
        // With 8 entries in a full list and 3 of them dead, 5 stay and room is made for 10.
        watched_.reserve(2 * watched_.size());
    }
    watched_.push_back({++last_serial, object});
}

int zunRefCounter::liveCount() const {
    const auto is_alive = [](const Watched& entry) { return !entry.object.expired(); };
    return static_cast<int>(std::count_if(watched_.begin(), watched_.end(), is_alive));
}

std::string zunRefCounter::getStats() const {
    std::string stats = std::to_string(liveCount());
    if (!details_) return stats;
    for (const Watched& entry : watched_) {
        // The lock keeps the object alive while its line is written, and entries whose object is
        // gone are skipped.
        if (const Ref<RefCounted> object = entry.object.lock()) {
            stats += fmt::format("\n#{}. {}", entry.serial, Value(object.as<Object>()).textOr(name_));
        }
    }
    return stats;
}

std::string zunRefCounter::toString() const {
    return name_ + ": " + getStats();
}

}  // namespace apsis
