// The browser's smaller services: the downloaded bundle, local storage, the hosting page and the system.
#pragma once

#include <map>

#include "platform/bundle.h"
#include "platform/page.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace apsis {

// Reads go through the browser by path, and an absent file gives `nullopt`.
class WebBundle final : public Bundle {
public:
    std::optional<std::string> read(std::string_view path) const override;
    // Gives `nullopt` whatever the arguments, so callers must manage without an address for an
    // installed file.
    std::optional<std::string> installedFileUrl(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
};

// Writing can fail and says why; reading gives only the text or nothing.
class WebStorage final : public Storage {
public:
    std::optional<std::string> readFile(std::string_view name) const override;
    Expected<void> writeFile(std::string_view name, std::string_view content) override;
    // A label rather than a path that can be opened: "save" gives "localStorage:save".
    std::string nativePath(std::string_view name) const override {
        return "localStorage:" + std::string(name);
    }
    // Adds a check that storage can be read before the base class opens the object.
    Expected<std::string> openSharedObject(std::string_view name) const override;
};

// Callbacks are registered by name, and `handle` runs the one that an event names.
class WebPage final : public Page {
public:
    bool isAvailable() const override { return true; }
    std::map<std::string, std::string> parameters() const override;
    void allowDomain(const std::string& domain) override;
    Expected<void> addCallback(const std::string& name, Callback callback) override;
    Expected<Value> call(const std::string& function, const Value& first, const Value& second) override;
    void handle(const Value& event);

private:
    // Holds a callback from the moment it is added, whether or not the page accepted its name.
    std::map<std::string, Callback> callbacks_;
};

// Pictures are uploaded, and the store asks for a rating, only outside a web page.
class WebSystem final : public System {
public:
    WebSystem();
    const Capabilities& capabilities() const override { return capabilities_; }
    MemoryStats memoryStats() const override;
    // Does nothing, so memory figures do not change by calling it.
    void releaseUnusedMemory() override {}
    Expected<void> openAddress(const std::string& url) override;
    // Fails at once, and the function passed in is neither kept nor called. `ask` does the same,
    // so callers must act on the returned error instead of waiting for an answer.
    Expected<void> pickFile(const FileFilter&, std::function<void(PickedFile)>) override {
        return Failure{"a web page has no file picker"};
    }
    Expected<void> ask(const Question&, std::function<void(Question::Answer)>) override {
        return Failure{"a web page has no system dialogs"};
    }

private:
    // Filled by the constructor and not changed afterwards. `capabilities` returns a reference to
    // it, which is valid only as long as this object.
    Capabilities capabilities_;
};

}  // namespace apsis
