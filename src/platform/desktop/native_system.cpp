#include "platform/desktop/native_system.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include <fmt/format.h>

#include "platform/files.h"
#include "platform/url.h"

namespace apsis {
namespace {

#ifdef NDEBUG
constexpr bool kIsDebugBuild = false;
#else
constexpr bool kIsDebugBuild = true;
#endif

// Pictures' pixels are large and go to the driver soon after they are decoded. Above this size they get
// pages of their own, which go back to the system when freed; glibc would otherwise raise the threshold
// after the first such free and leave the space of the later ones in the heap. The threshold holds for the
// whole process and for every allocation, so no code that runs each frame may make a temporary of this
// size or more: each would cost a mapping and an unmapping of fresh pages, every frame.
constexpr int kOwnPagesFromBytes = 256 << 10;

std::size_t residentBytes() {
    std::size_t mapped_pages = 0;
    std::size_t resident_pages = 0;
    std::ifstream("/proc/self/statm") >> mapped_pages >> resident_pages;
    return resident_pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

NativeSystem::NativeSystem(Setting setting, std::vector<std::string> languages) {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFromBytes);
    utsname machine{};
    uname(&machine);
    if (languages.empty()) languages = {"en"};
    capabilities_ = {.setting = setting,
                     .os = fmt::format("{} {}", machine.sysname, machine.release),
                     .runtime_version = fmt::format("{} native", machine.machine),
                     .manufacturer = "Apsis",
                     .languages = std::move(languages),
                     .is_debug_build = kIsDebugBuild};
}

MemoryStats NativeSystem::memoryStats() const {
    const auto heap = mallinfo2();
    return {.total_bytes = heap.uordblks + heap.hblkhd,
            .private_bytes = residentBytes(),
            .free_bytes = heap.fordblks};
}

void NativeSystem::releaseUnusedMemory() {
    malloc_trim(0);
}

Expected<void> NativeSystem::openAddress(const std::string& url, std::function<void()> on_unopened) {
    if (!isWebAddress(url)) return Failure{"not an http or https address"};
    return launchBrowser(escapeUrl(url), std::move(on_unopened));
}

PickedFile NativeSystem::readPickedFile(const std::filesystem::path& path, const FileFilter& filter) {
    PickedFile file{.outcome = PickedFile::Outcome::kUnreadable, .name = path.filename().string()};
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return file;

    file.size = size;
    if (size > filter.max_bytes) {
        file.outcome = PickedFile::Outcome::kTooLarge;
    } else if (auto content = readWholeFile(path, filter.max_bytes)) {
        file.outcome = PickedFile::Outcome::kPicked;
        file.content = std::move(*content);
    }
    return file;
}

}  // namespace apsis
