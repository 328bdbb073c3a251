// The system as a browser shows it: what it tells about the machine, and a tab for an address. It has no
// file picker and no dialogs.
#pragma once

#include "platform/system.h"

namespace apsis {

// Pictures are uploaded, and the store asks for a rating, only outside a web page.
class WebSystem final : public System {
public:
    WebSystem();
    const Capabilities& capabilities() const override { return capabilities_; }
    MemoryStats memoryStats() const override;
    void releaseUnusedMemory() override {}
    Expected<void> openAddress(const std::string& url, std::function<void()> on_unopened) override;
    Expected<void> pickFile(const FileFilter&, std::function<void(PickedFile)>) override {
        return Failure{"a web page has no file picker"};
    }
    Expected<void> ask(const Question&, std::function<void(Question::Answer)>) override {
        return Failure{"a web page has no system dialogs"};
    }

private:
    Capabilities capabilities_;
};

}  // namespace apsis
