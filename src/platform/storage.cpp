/*
 * Provides shared objects for backends that have files, storing each through `readFile` and
 * `writeFile` under its name plus ".shared".
 */
#include "platform/storage.h"

namespace apsis {
namespace {

std::string sharedObjectFile(std::string_view name) {
    return std::string(name) + ".shared";
}

}  // namespace

Expected<std::string> Storage::openSharedObject(std::string_view name) const {
    if (!isPlainName(name)) return Failure{"not a plain name"};
    // A missing file and an unreadable one both count as a new object.
    return readFile(sharedObjectFile(name)).value_or("");
}

Expected<void> Storage::flushSharedObject(std::string_view name, std::string_view text) {
    return writeFile(sharedObjectFile(name), text);
}

bool Storage::isPlainName(std::string_view name) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the zero byte in the set; a plain literal would end there. Refusing a
    // leading point also rules out "..".
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\\0"sv) == name.npos;
}

}  // namespace apsis
