// The bundle as a folder: the installation, with the embedded content in "embedded/" inside it.
#pragma once

#include <filesystem>

#include "platform/bundle.h"

namespace apsis {

class FolderBundle : public Bundle {
public:
    explicit FolderBundle(std::filesystem::path installation) : installation_(std::move(installation)) {}

    // The "content" folder beside the running program or in the nearest folder above it; empty when
    // there is none.
    static std::filesystem::path findInstallation();

    std::optional<std::string> read(std::string_view path) const override;
    std::optional<std::string> installedFileUrl(std::string_view folder,
                                                std::string_view path) const override;

private:
    std::filesystem::path installation_;
};

}  // namespace apsis
