// Storage and bundle that a test can fill and break.
#pragma once

#include <functional>
#include <map>

#include "platform/folder_bundle.h"
#include "platform/folder_storage.h"

namespace apsis {

// In a folder when one is given, else in memory.
class HeadlessStorage : public Storage {
public:
    explicit HeadlessStorage(const std::filesystem::path& folder);

    std::optional<std::string> readFile(std::string_view name) const override;
    Expected<void> writeFile(std::string_view name, std::string_view content) override;
    std::string nativePath(std::string_view name) const override;
    Expected<std::string> openSharedObject(std::string_view name) const override;

    bool writable = true;
    // Names that cannot be written while the rest can, as on a full or damaged disk.
    std::function<bool(std::string_view name)> refuses;
    bool shared_objects_allowed = true;

private:
    std::optional<FolderStorage> folder_;
    std::map<std::string, std::string, std::less<>> files_;
};

class HeadlessBundle : public FolderBundle {
public:
    using FolderBundle::FolderBundle;

    std::optional<std::string> read(std::string_view path) const override;
    // Adds an embedded file, or hides the built one of that path.
    void put(std::string path, std::string content) { added_[std::move(path)] = std::move(content); }

private:
    std::map<std::string, std::string, std::less<>> added_;
};

}  // namespace apsis
