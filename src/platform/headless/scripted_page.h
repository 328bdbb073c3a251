// A hosting page played by a test: any functions it defines, or a whole social network.
#pragma once

#include <vector>

#include "platform/delivery_queue.h"
#include "platform/page.h"

namespace apsis {

// What a social network's page knows about one visit.
struct PageVisit {
    Value all_friends = Value::list();  // Records with "ref_nick".
    Value app_friends = Value::list();  // Ids.
    // "json_caps". Without "useClientNativeCallbacks" the game must poll for its events.
    Value caps = Value::record(
        {{"allowPayments", true}, {"allowNotifications", true}, {"useClientNativeCallbacks", true}});
    Value config = Value::record();  // "json_config"
    Value online_friends = Value::list();
    Value self = Value::record();     // The value of "userLoaded".
    Value session = Value::record();  // The answer to "api_getSession", with the page hash in "uri_hash".
};

struct PageApiCall {
    std::string name;
    Value parameters;
};

class ScriptedPage : public Page {
public:
    using Function = std::function<Value(const Value&, const Value&)>;

    ScriptedPage(DeliveryQueue& queue, bool available) : queue_(queue), available_(available) {}

    bool isAvailable() const override { return available_; }
    std::map<std::string, std::string> parameters() const override { return parameters_; }
    Expected<void> addCallback(const std::string& name, Callback callback) override;
    Expected<Value> call(const std::string& function, const Value& first, const Value& second) override;

    void setParameter(const std::string& name, std::string text) { parameters_[name] = std::move(text); }
    void define(const std::string& name, Function function) { functions_[name] = std::move(function); }
    // Calls one of the game's callbacks at the next poll, if the game has registered it by then.
    void invoke(const std::string& name, const Value& first = {}, const Value& second = {});

    // Makes this the page of a social network, before the game starts. It hands over the player and the
    // friends, reports online friends on request and confirms wall posts. A payment waits for the test to
    // `raise` its outcome.
    void host(PageVisit visit);
    // A page event, by callback or by polling as the visit's capabilities say.
    void raise(const std::string& event, const Value& value = {});
    // The parameters of every call of that API function so far.
    std::vector<Value> apiCalls(std::string_view name) const;

    bool callbacks_refused = false;

private:
    Value answerApi(const std::string& name, const Value& parameters);
    void pushEvents();

    DeliveryQueue& queue_;
    bool available_;
    std::map<std::string, std::string> parameters_;
    std::map<std::string, Function> functions_;
    std::map<std::string, Callback> callbacks_;
    PageVisit visit_;
    Value::List pending_events_;
    std::vector<PageApiCall> api_calls_;
};

}  // namespace apsis
