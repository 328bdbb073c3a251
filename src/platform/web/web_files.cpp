/*
 * Reads and writes files through the page's scripts. Bundle files come back as a handle to bytes,
 * stored files as text within the reply.
 */
#include "platform/web/web_files.h"

#include "platform/web/browser.h"

namespace apsis {

std::optional<std::string> WebBundle::read(std::string_view path) const {
    const Value handle = browser::call("bundle.read", {path});
    // Nil stands for a missing file or a failed call, and holds no handle to collect.
    return handle.isNil() ? std::nullopt : std::optional(browser::takeBytes(handle));
}

std::optional<std::string> WebStorage::readFile(std::string_view name) const {
    return browser::call("storage.read", {name}).optionalText();
}

Expected<void> WebStorage::writeFile(std::string_view name, std::string_view content) {
    return browser::tryRun("storage.write", {name, content});
}

Expected<std::string> WebStorage::openSharedObject(std::string_view name) const {
    // `readFile` turns a refusal into "no file", which would pass for a new, empty object. This
    // extra read is made only to bring the page's error to light.
    if (const Expected<void> allowed = browser::tryRun("storage.read", {name}); !allowed)
        return Failure{allowed.error()};
    return Storage::openSharedObject(name);
}

}  // namespace apsis
