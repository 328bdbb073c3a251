/*
 * Passes values and calls between the game and the web page around it. initialize collects the
 * start values as text, and getJsValue may be used only after that has succeeded. Callbacks and
 * calls go straight to the page and do not depend on it.
 */
#include "net/client_js_bridge.h"

#include <stdexcept>

#include "core/mixins.h"
#include "platform/page.h"
#include "platform/platform.h"

namespace apsis {

void ClientJsBridge::initialize(const Value& setmap) {
    // A given map is used instead of the page's parameters, even if it is empty. Repeated calls
    // add to the values or overwrite them, but do not clear earlier ones.
    if (!setmap.isNil()) {
        for (const auto& [name, value] : setmap.entries()) {
            if (!value.isNil()) overloads_.set(name, value.toText());
        }
    } else if (zunMixins::STAGE_2D) {
        for (const auto& [name, text] : platform().page().parameters()) overloads_.set(name, text);
    } else {
        // Returns without marking the bridge as initialised, so a later call can still do the
        // work.
        return;
    }
    isInitialized_ = true;
}

Value ClientJsBridge::getJsValue(std::string_view key) {
    if (!isInitialized_) throw std::logic_error("ClientJsBridge not initialized");
    return overloads_[key].valueOr(nullptr);
}

bool ClientJsBridge::addJsCallback(std::string_view jsName, PageCallback callback) {
    if (!platform().page().isAvailable()) return false;
    // The wrapper logs standard exceptions and stops them here, so that they do not pass into the
    // page's script.
    const auto guarded = [callback = std::move(callback)](const Value& first, const Value& second) {
        try {
            callback(first, second);
        } catch (const std::exception& error) {
            zunMixins::LOG(std::string("ClientConnUtil: Error calling callback:\n") + error.what());
        }
    };
    const auto added = platform().page().addCallback(std::string(jsName), guarded);
    if (!added) zunMixins::LOG("ClientConnUtil: Error installing callback:\n" + added.error());
    return static_cast<bool>(added);
}

Value ClientJsBridge::callJs(std::string_view mname, const Value& mpar1, const Value& mpar2) {
    if (mname.empty()) return nullptr;
    // A failed call and a call that returns null look the same to the caller.
    return platform().page().call(std::string(mname), mpar1, mpar2).toOptional().value_or(nullptr);
}

}  // namespace apsis
