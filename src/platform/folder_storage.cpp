/*
 * Keeps each named text as a file directly in one folder; reading and writing turn away a name
 * that `isPlainName` rejects before the disk is touched.
 */
#include "platform/folder_storage.h"

#include "platform/files.h"

namespace apsis {

std::optional<std::string> FolderStorage::readFile(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    return readWholeFile(folder_ / name).toOptional();
}

Expected<void> FolderStorage::writeFile(std::string_view name, std::string_view content) {
    if (!isPlainName(name)) return Failure{"not a plain name"};
    return replaceFile(folder_ / name, content);
}

// Joins the path without checking the name or whether the file exists.
std::string FolderStorage::nativePath(std::string_view name) const {
    return (folder_ / name).string();
}

}  // namespace apsis
