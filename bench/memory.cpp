// Resident memory in the city, with the software rasteriser and the local server in the same process, and
// where it goes: the pages mapped from files (the program's and the libraries' code and data), the rest
// (heap, shared memory and the driver's memory), and the pictures' pixels that are really held: those that
// no renderer has taken yet (only the tiles of a page that holds tiles) and every texture in the driver at
// full size, the renderer's own pictures among them.
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "scene/render/gl_objects.h"
#include "scene/texture.h"
#include "support/city_steps.h"
#include "support/measure.h"

namespace {

constexpr double kMib = 1 << 20;

struct Resident {
    double from_files = 0;
    double anonymous = 0;
};

// Shared memory has a path too, but no file holds it.
bool isSharedMemory(std::string_view path) {
    return path.starts_with("/memfd:") || path.starts_with("/SYSV") || path.starts_with("/dev/shm/");
}

// A mapping's line names a file by its path; anonymous ones have none or a bracketed name.
Resident residentByKind() {
    Resident resident;
    std::ifstream maps("/proc/self/smaps");
    bool from_file = false;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            double kib = 0;
            fields >> kib;
            (from_file ? resident.from_files : resident.anonymous) += kib * 1024 / kMib;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string permissions, offset, device, inode, path;
            fields >> permissions >> offset >> device >> inode;
            std::getline(fields >> std::ws, path);
            from_file = path.starts_with('/') && !isSharedMemory(path);
        }
    }
    return resident;
}

}  // namespace

int main() {
    using namespace apsis;
    GameDriver game({.gl = true, .player = veteran()});
    game.picture("splash", 0);
    game.logIn();
    game.picture("station");
    goToCity(game);
    game.picture("city", 5000);

    double total_pages = 0;
    double resident_pages = 0;
    std::ifstream("/proc/self/statm") >> total_pages >> resident_pages;
    const Resident resident = residentByKind();
    bench::report("memory.city_mib", resident_pages * getpagesize() / kMib);
    bench::report("memory.city.files_mib", resident.from_files);
    bench::report("memory.city.anonymous_mib", resident.anonymous);
    bench::report("memory.city.pictures_mib",
                  static_cast<double>(TexturePage::waitingBytes() + GlTexture::totalBytes()) / kMib);
    bench::report("memory.city.pictures_waiting_mib",
                  static_cast<double>(TexturePage::waitingBytes()) / kMib);
}
