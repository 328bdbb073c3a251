// Players who fight by hand, over the service's two APIs.
#pragma once

#include "base/number.h"
#include "server/service_fixture.h"

namespace apsis::server {

// One client's view of the service: calls go out through `api`, and pushed messages are read from
// `inbox`. Copies share that inbox, so they see the same pushes, but each keeps its own battle_id
// and token.
struct Duellist {
    Value lookUp(const std::string& queue, std::string_view more = "{}") const {
        const Value data = json(more);
        data.set("queue_id", queue);
        // One item of stack 200 pays for the entry unless `more` already names another.
        if (!data.has("entry_artf")) data.set("entry_artf", api.stack(200)["id"].toText() + "|del");
        return api.call("rt_init", data)["rt_data"];
    }

    // The latest that has been pushed.
    Value definition() const {
        // Stays missing where no definition has been pushed, which tests use to show that no
        // battle began.
        Value found;
        for (const Value& message : inbox->messages) {
            if (message["state"] == 1) found = message;
        }
        return found;
    }
    Value join() {
        // Needs a pushed definition. The first join sends an empty token, a repeated one the token
        // of the join before.
        battle_id = definition()["battle_id"].text();
        const Value answer = api.call("rt_join", credentials())["rt_data"];
        token = answer["client_rt_token"].text();
        return answer;
    }
    Value credentials() const {
        return Value::record({{"battle_id", battle_id}, {"client_rt_token", token}});
    }

    // `fields` replace those of a harmless shot in the current turn.
    Value move(std::string_view fields = "{}") const {
        const Value command = credentials();
        command.set("channel", api.channel());
        // Turns count from 0 by what this inbox has received: after two pushed turns the move is
        // for turn 2.
        command.set("turn", turns().size());
        for (const auto& [key, value] :
             json(R"({"state":4,"phys_weapon":"pistol","phys_rot":1.5708,"phys_force":0.4})").entries()) {
            command.set(key, value);
        }
        // Applied last, so that a test can also replace the channel, the turn or the token.
        for (const auto& [key, value] : json(fields).entries()) command.set(key, value);
        return api.realtime("user_event_zarvo", toJson(command));
    }
    Value query() const { return api.call("rt_query", credentials())["rt_data"]; }

    std::vector<Value> turns() const { return inbox->all("turn_changes"); }
    // Of all turns so far, those that have the key.
    std::vector<Value> changes(std::string_view key) const {
        std::vector<Value> found;
        for (const Value& turn : turns()) {
            std::ranges::copy_if(turn.items(), std::back_inserter(found),
                                 [&](const Value& each) { return each.has(key); });
        }
        return found;
    }

    ApiClient api;
    std::shared_ptr<Inbox> inbox;
    std::string battle_id = {};
    std::string token = {};
};

class BattleTest : public ServiceTest {
protected:
    using ServiceTest::ServiceTest;

    Duellist arrive(const std::string& uid, const PlayerSetup& setup = {}) {
        const ApiClient api = join(uid, setup);
        return {api, listen(api)};
    }
    void stage(std::string_view rules) { service.config().set("srv_battle_staging", json(rules)); }
    void passSeconds(int seconds) { pass(seconds * kMsPerSecond, 100); }

    // Puts them into one battle of the queue.
    void meet(std::initializer_list<Duellist*> players, const std::string& queue = "def") {
        // Everyone looks up before time passes, so that they wait in the queue together. A failed
        // ASSERT leaves this helper, not the test that called it.
        for (const Duellist* player : players) ASSERT_EQ(player->lookUp(queue)["error"], 0);
        passSeconds(5);
        for (Duellist* player : players) ASSERT_EQ(player->join()["error"], 0);
    }
};

}  // namespace apsis::server
