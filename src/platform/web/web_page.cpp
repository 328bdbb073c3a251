/*
 * Joins the game to the page around it in both directions. Calls to the page go out at once and
 * return its answer or error, while calls from the page arrive as events and are matched by name
 * to a stored callback.
 */
#include "platform/web/web_page.h"

#include "platform/web/browser.h"

namespace apsis {

std::map<std::string, std::string> WebPage::parameters() const {
    std::map<std::string, std::string> texts;
    for (const auto& [name, value] : browser::call("page.parameters").entries()) texts[name] = value.toText();
    return texts;
}

void WebPage::allowDomain(const std::string& domain) {
    browser::call("page.allowDomain", {domain});
}

Expected<void> WebPage::addCallback(const std::string& name, Callback callback) {
    // Stored before the page is told, and kept even if the page refuses. The same name again
    // replaces the earlier callback.
    callbacks_[name] = std::move(callback);
    return browser::tryRun("page.addCallback", {name});
}

Expected<Value> WebPage::call(const std::string& function, const Value& first, const Value& second) {
    return browser::tryCall("page.call", {function, first, second});
}

void WebPage::handle(const Value& event) {
    // Works on a copy, so a callback may replace itself while it runs. An unknown name gives an
    // empty callback, and nothing is called.
    if (const Callback callback = callbacks_[event["name"].toText()])
        callback(event["first"], event["second"]);
}

}  // namespace apsis
