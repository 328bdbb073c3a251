// A game host that only takes notes, for tests that stop short of the application.
#pragma once

#include <string>
#include <vector>

#include "core/array_util.h"
#include "core/interfaces.h"
#include "core/mixins.h"

namespace apsis {

// Is zunMixins::HOST while it lives.
class FakeHost : public IGameHost {
public:
    struct Call {
        std::string name;
        Value params;
        AnswerHandler onOk;  // of a server request: call one of the two to answer it
        AnswerHandler onError;
    };

    FakeHost() { zunMixins::HOST = this; }
    ~FakeHost() override { zunMixins::HOST = nullptr; }

    void hostInit() override {}
    Value hostConfig() override { return config; }
    void hostAction(std::string_view name, const Value& params) override {
        actions.push_back({std::string(name), params});
    }
    void hostPurchase(const Value& params) override { purchases.push_back(params); }
    void hostShare(std::string_view name, const Value& params) override {
        shares.push_back({std::string(name), params});
    }
    Value hostServerRequest(std::string_view method, const Value& params, AnswerHandler onOk,
                            AnswerHandler onError) override {
        if (method == "_stat") return pending(params["methods"]);
        requests.push_back({std::string(method), params, std::move(onOk), std::move(onError)});
        return true;
    }
    Value hostGetPersistentValue(std::string_view domain, std::string_view key, const Value& def) override {
        return stored[domain][key].valueOr(def);
    }
    void hostSetPersistentValue(std::string_view domain, std::string_view key, const Value& value) override {
        stored.ensureRecord(domain).set(key, value);
    }

    // A request counts as pending until the test takes it out of `requests`.
    int pending(const Value& methods) const {
        int count = 0;
        for (const Call& call : requests)
            count += methods.isNil() || zunArrayUtil::indexOf(methods, call.name) >= 0;
        return count;
    }

    Value config = Value::record({{"host_id", "TEST"}});
    Value stored = Value::record();  // by domain, then by key
    std::vector<Call> actions;
    std::vector<Call> shares;
    std::vector<Call> requests;
    std::vector<Value> purchases;
};

}  // namespace apsis
