/*
 * Implements the bundle, local storage, the hosting page and the system facts as thin layers over
 * named browser calls. Calls that the browser may refuse return its error as an `Expected`; the
 * others return plain values. The page's callbacks are kept here by name and run when an event
 * asks for them, while the system facts are read once at construction.
 */
#include "platform/web/web_services.h"

#include <malloc.h>

#include "platform/web/browser.h"

namespace apsis {

std::optional<std::string> WebBundle::read(std::string_view path) const {
    const Value handle = browser::call("bundle.read", {path});
    // A nil handle means that there is no such file, which keeps it apart from a file that is
    // empty.
    return handle.isNil() ? std::nullopt : std::optional(browser::takeBytes(handle));
}

std::optional<std::string> WebStorage::readFile(std::string_view name) const {
    return browser::call("storage.read", {name}).optionalText();
}

Expected<void> WebStorage::writeFile(std::string_view name, std::string_view content) {
    return browser::tryRun("storage.write", {name, content});
}

Expected<std::string> WebStorage::openSharedObject(std::string_view name) const {
    // Reads once only to learn whether storage may be used at all. A refusal becomes this
    // function's error, whereas `readFile` has no way to report one. The base class then does the
    // actual opening.
    if (const Expected<void> allowed = browser::tryRun("storage.read", {name}); !allowed)
        return Failure{allowed.error()};
    return Storage::openSharedObject(name);
}

std::map<std::string, std::string> WebPage::parameters() const {
    std::map<std::string, std::string> texts;
    for (const auto& [name, value] : browser::call("page.parameters").entries()) texts[name] = value.toText();
    return texts;
}

void WebPage::allowDomain(const std::string& domain) {
    browser::call("page.allowDomain", {domain});
}

Expected<void> WebPage::addCallback(const std::string& name, Callback callback) {
    // Replaces an earlier callback of the same name, and stays stored even if the page refuses the
    // name.
    callbacks_[name] = std::move(callback);
    return browser::tryRun("page.addCallback", {name});
}

Expected<Value> WebPage::call(const std::string& function, const Value& first, const Value& second) {
    return browser::tryCall("page.call", {function, first, second});
}

void WebPage::handle(const Value& event) {
    // The copy keeps the function alive if the callback registers another under its own name. For
    // an unknown name the copy is empty and nothing runs.
    if (const Callback callback = callbacks_[event["name"].toText()])
        callback(event["first"], event["second"]);
}

WebSystem::WebSystem() {
    // Asked once, so later changes in the browser, such as another language, are not seen.
    const Value facts = browser::call("system.describe");
    capabilities_ = {.setting = Setting::kWeb,
                     .os = facts["os"].textOr(),
                     .runtime_version = facts["agent"].textOr(),
                     .manufacturer = facts["vendor"].textOr()};
    for (const Value& language : facts["languages"].items())
        capabilities_.languages.push_back(language.toText());
    // Guarantees at least one entry: a browser that lists none gives {"en"}, while one that lists
    // "de" and "fr" keeps both, in that order.
    if (capabilities_.languages.empty()) capabilities_.languages = {"en"};
}

MemoryStats WebSystem::memoryStats() const {
    const struct mallinfo heap = mallinfo();
    // These describe the C heap alone: bytes handed out, bytes obtained for the heap, and free
    // bytes within it. Memory that the browser uses for the page is not counted.
    return {.total_bytes = static_cast<std::size_t>(heap.uordblks),
            .private_bytes = static_cast<std::size_t>(heap.arena),
            .free_bytes = static_cast<std::size_t>(heap.fordblks)};
}

Expected<void> WebSystem::openAddress(const std::string& url) {
    return browser::tryRun("system.open", {url});
}

}  // namespace apsis
