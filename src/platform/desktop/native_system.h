// What the desktop and the headless backends both know about the machine.
#pragma once

#include <filesystem>

#include "platform/system.h"

namespace apsis {

class NativeSystem : public System {
public:
    NativeSystem(Setting setting, std::vector<std::string> languages);

    const Capabilities& capabilities() const final { return capabilities_; }
    MemoryStats memoryStats() const final;
    void releaseUnusedMemory() final;
    Expected<void> openAddress(const std::string& url, std::function<void()> on_unopened) final;

protected:
    // Gets a web address that holds nothing but the characters of one.
    virtual Expected<void> launchBrowser(const std::string& url, std::function<void()> on_unopened) = 0;

    static PickedFile readPickedFile(const std::filesystem::path& path, const FileFilter& filter);

private:
    Capabilities capabilities_;
};

}  // namespace apsis
