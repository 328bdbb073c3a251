// Everything that the server's features share: configuration, records, channels, handlers and time. The
// server has one thread, so nothing here is locked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/clock.h"
#include "base/random.h"
#include "core/time_util.h"
#include "server/commands.h"
#include "server/game_config.h"
#include "server/newcomers.h"
#include "server/options.h"
#include "server/realtime/channels.h"
#include "server/realtime/chat.h"
#include "server/store/channel_keys.h"
#include "server/store/database.h"
#include "server/store/documents.h"
#include "server/store/names.h"
#include "server/store/players.h"

namespace apsis::server {

class World {
    Database database_;  // First, since the stores refer to it.

public:
    using Job = std::function<void(World&)>;

    // Throws when the configuration or the database cannot be read.
    explicit World(Options options);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Commits what `work` does to players and documents, or none of it if it throws. Inside another
    // transaction it is just a part of that one.
    void transact(const std::function<void()>& work);
    // Like `transact`, but inside another transaction a part that can fail on its own: when `work` throws,
    // what it did is undone and what the transaction did before it stands. References to players and
    // documents end where a part begins or throws.
    void transactPart(const std::function<void()>& work);

    // Jobs run from the service's tick, each in a transaction of its own.
    void after(std::int64_t delay_ms, Job job);
    // A period of 0 is every tick.
    void every(std::int64_t period_ms, Job job);
    void runDueJobs();

    // Seconds and days since 1970, and a count of milliseconds that never goes back.
    std::int64_t now() const { return currentClock().wallMs() / kMsPerSecond; }
    int today() const { return static_cast<int>(now() / zunTimeUtil::kSecondsPerDay); }
    std::int64_t tickMs() const { return currentClock().tickMs(); }

    std::string dataIsland() const { return dataIslandOf(config); }
    std::string chatChannel() const { return chatChannelOf(config); }
    std::string channelOf(std::string_view host_id, std::string_view uid) const {
        return server::channelOf(config, host_id, uid);
    }
    std::string channelOf(const Player& player) const { return channelOf(player.host_id, player.uid); }
    // Null when the channel is nobody's.
    Player* playerOfChannel(std::string_view channel);
    // The uid of the channel's owner if the key is the latest credential that the owner was given, and
    // otherwise empty. Nothing of the player is read.
    std::string ownerOfChannel(std::string_view channel, std::string_view key);

    // Tells the operator of a fault of the server's own.
    void report(const std::string& line) const;

    const Options options;
    GameConfig config;
    Random random;
    Names names{database_};
    Players players{database_, names};
    Documents documents{database_};
    ChannelKeys channel_keys{database_};
    Channels channels;
    Chat chat{config, channels};

    // Players without a device whom the first device that asks for one takes without a credential: those
    // that the host hands over, and those that a scenario has made.
    std::set<std::string, std::less<>> handed_over;
    Newcomers newcomers{options.new_players_per_hour};

    CommandTable commands;
    RealtimeTable realtime_commands;
    RouteTable routes;

private:
    // The host of whose channels the name is, and the uid that follows the host's part of it.
    std::optional<std::pair<std::string_view, std::string_view>> hostAndUidOf(std::string_view channel) const;

    struct Timer {
        Job job;
        std::optional<std::int64_t> period_ms;
    };

    void requireTransaction() const;

    std::multimap<std::int64_t, Timer> timers_;  // By the tick at which they are due.
    bool in_transaction_ = false;
};

}  // namespace apsis::server
