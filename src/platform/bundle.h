// The read-only files that ship with the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace apsis {

class Bundle {
public:
    virtual ~Bundle() = default;

    // An embedded file, at once, by its path inside the embedded content ("fonts/Micra.ttf").
    virtual std::optional<std::string> read(std::string_view path) const = 0;

    // The "file://" address of `path` inside `folder` of the installation. Nothing when there is no
    // such file or when the path leads out of that folder, so `path` may come from outside.
    virtual std::optional<std::string> installedFileUrl(std::string_view folder,
                                                        std::string_view path) const = 0;
};

}  // namespace apsis
