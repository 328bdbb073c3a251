/*
 * Storage that goes to a real folder or to a map in memory, chosen once at construction, and a
 * bundle whose added files come before the installed ones. The switches for failures are looked at
 * on each call, so a test can flip them midway.
 */
#include "platform/headless/headless_files.h"

namespace apsis {

HeadlessStorage::HeadlessStorage(const std::filesystem::path& folder) {
    if (!folder.empty()) folder_.emplace(folder);
}

std::optional<std::string> HeadlessStorage::readFile(std::string_view name) const {
    if (folder_) return folder_->readFile(name);
    // The name is not checked here: `writeFile` lets only plain names into the map, so others are
    // simply not found.
    const auto file = files_.find(name);
    return file == files_.end() ? std::nullopt : std::optional(file->second);
}

Expected<void> HeadlessStorage::writeFile(std::string_view name, std::string_view content) {
    // Comes before the choice of store, so the simulated failure is the same in a folder and in
    // memory. Reading is not affected.
    if (!writable || (refuses && refuses(name))) return Failure{"the storage is not writable"};
    if (!isPlainName(name)) return Failure{"not a plain name"};
    if (folder_) return folder_->writeFile(name, content);
    files_[std::string(name)] = content;
    return {};
}

std::string HeadlessStorage::nativePath(std::string_view name) const {
    return folder_ ? folder_->nativePath(name) : "memory:" + std::string(name);
}

Expected<std::string> HeadlessStorage::openSharedObject(std::string_view name) const {
    if (!shared_objects_allowed) return Failure{"shared objects are not allowed"};
    return Storage::openSharedObject(name);
}

std::optional<std::string> HeadlessBundle::read(std::string_view path) const {
    const auto file = added_.find(path);
    return file == added_.end() ? FolderBundle::read(path) : file->second;
}

}  // namespace apsis
