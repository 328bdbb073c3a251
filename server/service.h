// The whole server, less its sockets: requests go in, responses and pushes come out. The program puts a
// listener around it; a scenario runs it in the client's process, on the same virtual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "server/http.h"
#include "server/player_setup.h"
#include "server/pure_workers.h"
#include "server/world.h"

namespace apsis::server {

class Service {
public:
    using Reply = std::function<void(Response)>;

    // Reads the secrets and markers from `settings()`. Throws, with a line for the operator, when the
    // content or the database cannot be used.
    explicit Service(Options options);

    // Replies exactly once: at once, or from a later tick.
    void handle(const Request& request, Reply reply);
    // Whether the handshake of a socket succeeds.
    bool subscribe(const Request& request, std::shared_ptr<Subscriber> subscriber);
    void unsubscribe(const Subscriber& subscriber) { world_.channels.remove(subscriber); }
    // Does what has become due. Call it many times a second.
    void tick();
    // Called on another thread when work done beside the service can be answered with `finishPureWork`,
    // which it must not call itself.
    // Each piece is finished by its own call, with the client that `wake` names, so that finishing it may
    // take that client's turn.
    void onPureWorkDone(std::function<void(const std::string& client)> wake) {
        pure_workers_.onDone(std::move(wake));
    }
    void finishPureWork(const std::string& client) { pure_workers_.finishDone(client); }

    // For scenarios: registers the player if need be, and applies the setup.
    void preparePlayer(const std::string& uid, const PlayerSetup& setup);
    // A copy of a player's record as it is now. Throws for a stranger.
    Player player(const std::string& uid);
    GameConfig& config() { return world_.config; }
    // Anything else, in a transaction.
    void edit(const std::function<void(World&)>& work);

private:
    Response route(const Request& request);
    // Whatever `serve` throws becomes a response too.
    Response guarded(const std::function<Response()>& serve);
    void answer(Response response, Reply reply);
    void doBeside(const Request& request, Response response, Reply reply);

    World world_;
    std::multimap<std::int64_t, std::function<void()>> held_replies_;
    // Of the work done beside, by its number; only this thread touches them.
    std::map<std::uint64_t, Reply> awaiting_work_;
    std::uint64_t last_work_ = 0;
    // Last, so that its threads have stopped before anything else goes.
    PureWorkers pure_workers_;
};

}  // namespace apsis::server
