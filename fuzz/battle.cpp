// A player's messages in a running battle. An input is a record of fields, sent as the move of the current
// turn.
#include "support/live_server.h"

namespace apsis::server {
namespace {

class LiveBattle {
public:
    LiveBattle() {
        const ApiClient& player = live_.player;
        const std::string fee = player.stack(kEntryItem)["id"].toText() + "|del";
        player.call("rt_init", Value::record({{"queue_id", "def"}, {"entry_artf", fee}}));
        for (int second = 0; second < kLongestWait && !news().has("battle_id"); ++second) live_.passSecond();

        credentials_ = Value::record({{"battle_id", news()["battle_id"]}, {"channel", player.channel()}});
        const Value joined = player.call("rt_join", credentials_)["rt_data"];
        insist(joined["error"] == 0, "the battle has not begun: " + toJson(joined));
        credentials_.set("client_rt_token", joined["client_rt_token"]);
    }

    void move(const Value& fields) {
        const Value command = Value::record({{"turn", turn_}});
        for (const auto& [key, value] : credentials_.entries()) command.set(key, value);
        for (const auto& [key, value] : fields.entries()) command.set(key, value);
        live_.listener->latest.clear();
        live_.player.realtime("user_event_zarvo", toJson(command));
        live_.passSecond();
        is_running_ = news().has("turn_changes");
        ++turn_;
    }

    // Once a move has brought no turn, the player may be out of the fight, and later ones would go unread.
    bool isRunning() const { return is_running_; }

private:
    static constexpr int kEntryItem = 200;
    static constexpr int kLongestWait = 120;

    Value news() const { return tryParseJson(live_.listener->latest).value_or(Value::record()); }

    LiveServer live_;
    Value credentials_;
    int turn_ = 0;
    bool is_running_ = true;
};

}  // namespace
}  // namespace apsis::server

void apsis::fuzz(const std::string& input) {
    static std::optional<server::LiveBattle> battle;
    const std::optional<Value> fields = server::commandData(input);
    if (!fields) return;
    if (!battle || !battle->isRunning()) battle.emplace();
    battle->move(*fields);
}
