/*
 * Plays the hosting page from tables: the game's calls look up functions that were defined here,
 * and calls to the game's callbacks go through the delivery queue. On top of that, `host` installs
 * one API function that answers by name. Events gather in `pending_events_` until `pushEvents` or
 * a polling game takes them.
 */
#include "platform/headless/scripted_page.h"

#include <utility>

#include "base/json.h"
#include "base/url.h"

namespace apsis {
namespace {

constexpr const char* kApiFunction = "junction_client2js";
constexpr const char* kEventCallback = "junction_onApiEvent";

}  // namespace

Expected<void> ScriptedPage::addCallback(const std::string& name, Callback callback) {
    if (!available_) return Page::addCallback(name, callback);
    if (callbacks_refused) return Failure{"the page refuses callbacks"};
    callbacks_[name] = std::move(callback);
    // Events raised before the game registered its callback have been waiting and leave now.
    pushEvents();
    return {};
}

Expected<Value> ScriptedPage::call(const std::string& function, const Value& first, const Value& second) {
    if (!available_) return Page::call(function, first, second);
    const auto found = functions_.find(function);
    if (found == functions_.end()) return Failure{function + " is not defined"};
    try {
        // Only copies cross the border to a real page.
        return found->second(first.deepCopy(), second.deepCopy()).deepCopy();
    } catch (const std::exception& error) {
        return Failure{error.what()};
    }
}

void ScriptedPage::invoke(const std::string& name, const Value& first, const Value& second) {
    // The values are copied now, but the callback is looked up on delivery, so one registered in
    // between still gets the call.
    queue_.post([this, name, first = first.deepCopy(), second = second.deepCopy()] {
        // `contains` comes first because `[]` would insert an empty entry, which `pushEvents`
        // could take for a registered callback. The copy stays valid if the callback replaces
        // itself.
        if (const Callback callback = callbacks_.contains(name) ? callbacks_[name] : nullptr)
            callback(first, second);
    });
}

void ScriptedPage::host(PageVisit visit) {
    // Stored before the first `raise`, since `pushEvents` reads the capabilities from it.
    visit_ = std::move(visit);
    setParameter("json_caps", percentEncode(toJson(visit_.caps)));
    setParameter("json_config", percentEncode(toJson(visit_.config)));
    define(kApiFunction,
           [this](const Value& name, const Value& parameters) { return answerApi(name.text(), parameters); });
    raise("userLoaded", visit_.self);
    raise("friendsAppLoaded", visit_.app_friends);
    raise("friendsAllLoaded", visit_.all_friends);
}

void ScriptedPage::raise(const std::string& event, const Value& value) {
    pending_events_.push_back(Value::list({event, value}));
    pushEvents();
}

std::vector<Value> ScriptedPage::apiCalls(std::string_view name) const {
    std::vector<Value> parameters;
    for (const PageApiCall& call : api_calls_) {
        if (call.name == name) parameters.push_back(call.parameters);
    }
    return parameters;
}

Value ScriptedPage::answerApi(const std::string& name, const Value& parameters) {
    // Hands over the whole list and leaves it empty, so no event arrives twice. Polls are not
    // recorded in `api_calls_`.
    if (name == "api_getPendingEvents") return Value::list(std::exchange(pending_events_, {}));
    api_calls_.push_back({name, parameters});
    if (name == "api_getFriendsOnline") raise("friendsOnline", visit_.online_friends);
    if (name == "api_postNews") raise("newspostSuccess", Value::list());
    return name == "api_getSession" ? visit_.session : nullptr;
}

void ScriptedPage::pushEvents() {
    // Unless both conditions hold, the events stay pending for a later poll or registration.
    if (!visit_.caps["useClientNativeCallbacks"].truthy() || !callbacks_.contains(kEventCallback)) return;
    for (const Value& event : std::exchange(pending_events_, {})) invoke(kEventCallback, event[0], event[1]);
}

}  // namespace apsis
