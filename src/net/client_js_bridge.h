// The host bridge of a game that runs inside a web page: a thin layer over the page's script interface.
#pragma once

#include "core/interfaces.h"

namespace apsis {

class ClientJsBridge : public IGameHostBridge {
public:
    // Without `setmap` it takes the page's parameters, and does nothing before there is a stage.
    void initialize(const Value& setmap = {}) override;
    // A text or null. Throws `std::logic_error` before `initialize`.
    Value getJsValue(std::string_view key) override;
    bool addJsCallback(std::string_view jsName, PageCallback callback) override;
    // Null when the call fails.
    Value callJs(std::string_view mname, const Value& mpar1 = {}, const Value& mpar2 = {}) override;

    // A web page has no files.
    Value loadJsFile(std::string_view) override { return nullptr; }
    void saveJsFile(std::string_view, const Value&) override {}

private:
    bool isInitialized_ = false;
    Value overloads_ = Value::record();
};

}  // namespace apsis
