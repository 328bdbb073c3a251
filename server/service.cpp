/*
 * Takes a request through its route to a reply. `handle` gets a response from `route`, and
 * `answer` sends it at once or holds it until it is due. A response that carries work for another
 * thread goes to `doBeside` instead, which parks the reply until the work is finished. `tick` has
 * to be called again and again, since it finishes work, runs due jobs and sends held replies.
 */
#include "server/service.h"

#include "server/api/realtime_api.h"
#include "server/features.h"
#include "server/peer_block.h"

namespace apsis::server {
namespace {

constexpr void (*kFeatures[])(World&) = {
    installLoader,   installMainApi,          installUsers,       installTaps,
    installBoards,   installLadders,          installClans,       installTournament,
    installDice,     installNotices,          installRealtimeApi, installChat,
    installContent,  installPayments,         installHostingPage, installDeviceSessions,
    installPictures, installSimulatedPlayers, installBattles,
};

}  // namespace

Service::Service(Options options) : world_(std::move(options)), pure_workers_(world_.options.pure_threads) {
    for (const auto install : kFeatures) world_.transact([&] { install(world_); });
}

void Service::handle(const Request& request, Reply reply) {
    Response response = route(request);
    // Of this response only the work is used; a hold counts when it is on the response that the
    // work makes.
    if (response.pure_work) return doBeside(request, std::move(response), std::move(reply));
    answer(std::move(response), std::move(reply));
}

void Service::answer(Response response, Reply reply) {
    if (response.hold_ms == 0) return reply(std::move(response));
    // At 1000 with a hold of 250, the reply goes out in the first tick at or after 1250.
    const std::int64_t due = world_.tickMs() + response.hold_ms;
    held_replies_.emplace(due, std::bind_front(std::move(reply), std::move(response)));
}

// The reply stays on this thread: only the work and what it makes go to the other.
void Service::doBeside(const Request& request, Response response, Reply reply) {
    const std::uint64_t number = ++last_work_;
    awaiting_work_.emplace(number, std::move(reply));
    pure_workers_.add(peerBlock(request.peer), [this, number, work = std::move(response.pure_work)] {
        std::function<Response(World&)> make;
        std::string fault;
        try {
            make = work();
        } catch (const std::exception& error) {
            // Only the text crosses over, so a `Refusal` thrown by the work ends as an internal
            // error. One thrown by `make` comes up inside `guarded` and is answered as a refusal.
            fault = error.what();
        }
        return [this, number, make = std::move(make), fault = std::move(fault)] {
            Reply reply = std::move(awaiting_work_.extract(number).mapped());
            answer(guarded([&] {
                       if (!make) throw std::runtime_error(fault);
                       return make(world_);
                   }),
                   std::move(reply));
        };
    });
}

Response Service::route(const Request& request) {
    if (request.body.size() > kMaxRequestBytes)
        return Response::error(Status::kTooLarge, "Request too large");
    return guarded([&] {
        const std::string path = request.path();
        // Of the prefixes of one path, the longest sorts last.
        for (auto route = world_.routes.rbegin(); route != world_.routes.rend(); ++route) {
            if (path.starts_with(route->first)) return route->second(world_, request);
        }
        return Response::error(Status::kBadRequest, "Bad path");
    });
}

// A `Refusal` is a `std::exception` too, so its clause has to come first. It is an answer for the
// client and goes unreported: `kNotFound` gives an `error_code` of -104.
Response Service::guarded(const std::function<Response()>& serve) {
    try {
        return serve();
    } catch (const Refusal& refusal) {
        return Response::json(refusal.toAnswer());
    } catch (const std::exception& error) {
        world_.report(error.what());
        return Response::error(Status::kInternalError, "Internal error");
    }
}

bool Service::subscribe(const Request& request, std::shared_ptr<Subscriber> subscriber) {
    try {
        return acceptSubscription(world_, request, std::move(subscriber));
    } catch (const std::exception& error) {
        // A `Refusal` has no clause of its own here: it is reported too, and the handshake fails.
        world_.report(error.what());
        return false;
    }
}

void Service::tick() {
    pure_workers_.finishDone();
    world_.runDueJobs();
    while (!held_replies_.empty() && held_replies_.begin()->first <= world_.tickMs()) {
        // Taken out before it runs, since a reply may hand in a new request and so add to the map.
        // The loop looks up the first entry afresh each time.
        held_replies_.extract(held_replies_.begin()).mapped()();
    }
}

void Service::preparePlayer(const std::string& uid, const PlayerSetup& setup) {
    world_.transact([&] { applySetup(world_, uid, setup); });
}

Player Service::player(const std::string& uid) {
    Player copy;
    world_.transact([&] { copy = world_.players.get(uid); });
    return copy;
}

void Service::edit(const std::function<void(World&)>& work) {
    world_.transact([&] { work(world_); });
}

}  // namespace apsis::server
