// A client that speaks the server's protocols by hand, over whatever carries its requests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/json.h"
#include "data/command_signature.h"
#include "server/hosts.h"
#include "server/http.h"
#include "server/realtime/channels.h"
#include "server/refusal.h"

namespace apsis::server {

inline Value json(std::string_view text) {
    return parseJson(text);
}

inline Value code(ErrorCode error) {
    return static_cast<int>(error);
}

// A client's socket, as the server sees it: it keeps whatever is pushed.
struct Inbox : Subscriber {
    void push(const Pushed& text) override { messages.push_back(parseJson(*text)); }
    void close() override { is_closed = true; }
    // The values that have arrived under a key.
    std::vector<Value> all(std::string_view key) const {
        std::vector<Value> found;
        for (const Value& message : messages) {
            if (message.has(key)) found.push_back(message[key]);
        }
        return found;
    }

    std::vector<Value> messages;
    bool is_closed = false;
};

class ApiClient {
public:
    using Transport = std::function<Response(const Request&)>;
    struct Command {
        std::string method;
        Value data = Value::record();
    };

    ApiClient(Transport transport, std::string name)
        : uid(std::move(name)), transport_(std::move(transport)) {}

    Form signedForm(Form form) const {
        form.set("uid", uid);
        form.set("h1", uid);
        form.set("h2", "x1");
        form.set("hr", sessionKey("HEXLUME", uid, "x1"));
        form.set("session", session);
        return form;
    }

    Value post(const std::string& target, const Form& form) const {
        return parseJson(transport_({.is_post = true, .target = target, .body = form.encode()}).body);
    }

    Form batchForm(const std::vector<Command>& commands) const {
        const Value payload = Value::list();
        for (const auto& [method, data] : commands) {
            const Value energy = data["fields"]["u_energy"];
            const Value experience = data["fields"]["u_exp"];
            const std::string proofs = (energy.isNil() ? "" : energyDigest(energy.toInt())) +
                                       (experience.isNil() ? "" : experienceDigest(experience.toInt()));
            payload.push(Value::record({{"i", payload.size() + 1},
                                        {"m", method},
                                        {"d", data},
                                        {"_t", commandSignature(method, proofs, data)}}));
        }
        // As the game names its batches; the number is the process's, so that copies of a client never
        // share one.
        const std::string name = "id" + uid + "ts0_" + std::to_string(++batch_numbers);
        return signedForm({{"payload", toJson(payload)}, {"payload_uniq", name}});
    }

    Value batch(const std::vector<Command>& commands) const {
        return post("/api/batch/", batchForm(commands));
    }
    Value call(const std::string& method, const Value& data) const { return batch({{method, data}})[0]; }
    // With the data as JSON text.
    Value ask(const std::string& method, std::string_view data = "{}") const {
        return call(method, json(data));
    }

    Value logIn() {
        const Value answer = call("login", Value::record({{"first_name", uid}}));
        session = answer["session"].text();
        rt_key = answer["rt_key"].text();
        return answer;
    }

    Value record() const { return call("user_get", Value::record({{"uid", uid}}))["user"]; }
    Value dats() const { return json(record()["artf_data"].text())["dats"]; }
    // {id, ar, cnt}, or a missing value.
    Value stack(int artikul_id) const {
        for (const auto& [key, item] : json(record()["artf_data"].text()).entries()) {
            if (item["ar"] == artikul_id) return item;
        }
        return {};
    }

    std::string channel() const { return "rt1_HEXLUME" + uid; }
    std::string subscription() const {
        return "/rt/sub?rtslots=" + channel() + "/rt1_chat" + (rt_key.empty() ? "" : "&rt_key=" + rt_key);
    }
    Request realtimeRequest(const std::string& method, std::string_view fields = "{}") const {
        const Value command = Value::record({{"ci", 2},
                                             {"cm", method},
                                             {"rt_key", rt_key},
                                             {"ref_nick", uid},
                                             {"host_id", "HEXLUME"},
                                             {"nick", uid}});
        for (const auto& [key, value] : json(fields).entries()) command.set(key, value);
        return {.is_post = true,
                .target = "/rt/exec?di=rt1",
                .body = toJson(Value::list({command})),
                .content_type = "application/json"};
    }
    Value realtime(const std::string& method, std::string_view fields = "{}") const {
        return parseJson(transport_(realtimeRequest(method, fields)).body)["results"][0];
    }

    std::string uid;
    std::string session;
    std::string rt_key;  // The real-time link's credential.

private:
    static inline int batch_numbers = 0;

    Transport transport_;
};

}  // namespace apsis::server
