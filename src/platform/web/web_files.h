// The files of a game in a browser: the bundle that came with the program, and the page's local storage.
#pragma once

#include "platform/bundle.h"
#include "platform/storage.h"

namespace apsis {

class WebBundle final : public Bundle {
public:
    std::optional<std::string> read(std::string_view path) const override;
    std::optional<std::string> installedFileUrl(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
};

class WebStorage final : public Storage {
public:
    std::optional<std::string> readFile(std::string_view name) const override;
    Expected<void> writeFile(std::string_view name, std::string_view content) override;
    std::string nativePath(std::string_view name) const override {
        return "localStorage:" + std::string(name);
    }
    Expected<std::string> openSharedObject(std::string_view name) const override;
};

}  // namespace apsis
