// The backend for a desktop: a window of SDL, the sound card, the network and the player's data folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/expected.h"
#include "platform/files.h"
#include "platform/folder_bundle.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/window.h"

namespace apsis {

struct DesktopOptions {
    std::vector<std::string> arguments = {};
    std::filesystem::path installation = FolderBundle::findInstallation();
    Setting setting = Setting::kDesktop;
    std::filesystem::path storage_folder = defaultStorageFolder();
    std::string title = "Apsis";
    PixelSize window_size = kNaturalWindowSize;
    // The stand-in store's, in Base64; without it, its receipts go unsigned.
    std::string store_signing_key = {};
};

// Fails, with one line for the player, when there is no display or no OpenGL ES 2. A missing sound card
// or an unwritable storage folder is only a warning on the standard error stream.
Expected<std::unique_ptr<Platform>> createDesktopPlatform(const DesktopOptions& options);

}  // namespace apsis
