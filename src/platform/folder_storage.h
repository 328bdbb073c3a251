// Storage in a folder of the file system, which is created at the first write.
#pragma once

#include <filesystem>

#include "platform/storage.h"

namespace apsis {

class FolderStorage : public Storage {
public:
    explicit FolderStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> readFile(std::string_view name) const override;
    Expected<void> writeFile(std::string_view name, std::string_view content) override;
    std::string nativePath(std::string_view name) const override;

private:
    std::filesystem::path folder_;
};

}  // namespace apsis
