// What survives a restart: the player's private files and, in a browser, shared objects.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/expected.h"

namespace apsis {

// Names are plain file names: one that holds a separator or begins with a point is refused.
class Storage {
public:
    virtual ~Storage() = default;

    // Nothing when the file is missing or unreadable.
    virtual std::optional<std::string> readFile(std::string_view name) const = 0;
    // Replaces the file as a whole: a kill leaves the old content or the new.
    virtual Expected<void> writeFile(std::string_view name, std::string_view content) = 0;
    // Where the file is or would be, for logs.
    virtual std::string nativePath(std::string_view name) const = 0;

    // The text last flushed under this name; empty for a new object. Fails where the browser
    // forbids storing. Backends with files keep each object in one.
    virtual Expected<std::string> openSharedObject(std::string_view name) const;
    virtual Expected<void> flushSharedObject(std::string_view name, std::string_view text);

protected:
    static bool isPlainName(std::string_view name);
};

}  // namespace apsis
