/*
 * Serves the real-time service: a subscription ties a client to its channels, and a posted batch
 * of commands is run in order with one answer for each. A batch is checked as a whole first, and
 * after that a refusal costs only the command that caused it. The commands share one meter and one
 * batch record, which tells a handler its place among the others.
 */
#include "server/api/realtime_api.h"

#include <algorithm>

#include "base/json.h"
#include "base/text.h"
#include "base/url.h"
#include "server/api/batch_limits.h"
#include "server/api/run_command.h"
#include "server/features.h"
#include "server/own_pages.h"
#include "server/world.h"

namespace apsis::server {
namespace {

Value execute(World& world, BatchMeter& meter, RealtimeBatch& batch, const Value& command) {
    Value answer;
    try {
        const auto handler = world.realtime_commands.find(command["cm"].text());
        require(handler != world.realtime_commands.end(), ErrorCode::kUnknownCommand, "unknown command");
        RealtimeCall call{{command}, world, batch};
        // The answer is charged inside the transaction, so a command whose answer goes over the
        // meter's limit is undone as well.
        answer = runCommand(world, [&] {
            Value answer = handler->second(call);
            meter.chargeAnswer(answer);
            return answer;
        });
    } catch (const Refusal& refusal) {
        answer = Value::record({{"ce", refusal.code()}, {"error_message", refusal.what()}});
    }
    // Set on answers and refusals alike, so that a client can match them to its commands; a
    // command without a number gets 0.
    answer.set("ci", command["ci"].intOr(0));
    return answer;
}

Response executeAll(World& world, const Request& request) {
    if (!isJsonBody(request)) return Response::error(Status::kBadRequest, "Expected JSON");
    if (request.body.size() > kMaxBatchBytes) return Response::error(Status::kTooLarge, "Request too large");
    if (Form::decode(request.query()).get("di") != world.dataIsland()) {
        return Response::error(Status::kNotFound, "No such data island");
    }
    // A body that does not parse becomes nil, which is no list and so gets the same refusal.
    const Value commands = tryParseJson(request.body).value_or(Value());
    if (!commands.isList() || commands.size() > kMaxBatchCommands) {
        return Response::error(Status::kBadRequest, "Expected a short list of commands");
    }
    BatchMeter meter(world);
    RealtimeBatch batch;
    // All names are in place before the first command runs, so a handler can also see what follows
    // it.
    for (const Value& command : commands.items()) batch.names.push_back(command["cm"].textOr());
    const Value results = Value::list();
    for (const Value& command : commands.items()) {
        results.push(execute(world, meter, batch, command));
        // Moves on after a refused command too, since execute turns the refusal into an answer;
        // position thus keeps step with names.
        ++batch.position;
    }
    return Response::json(Value::record({{"results", results}}));
}

}  // namespace

Player& senderOf(const RealtimeCall& call, std::string_view channel) {
    // A missing key is read as empty text, and an unowned channel ends in the same refusal as an
    // owner who is not found.
    const std::string owner = call.world.ownerOfChannel(channel, call.data[kChannelKeyField].textOr());
    Player* player = owner.empty() ? nullptr : call.world.players.find(owner);
    require(player, ErrorCode::kForbidden, "not the sender's channel");
    return *player;
}

bool acceptSubscription(World& world, const Request& request, std::shared_ptr<Subscriber> subscriber) {
    const Form query = Form::decode(request.query());
    if (request.path() != "/rt/sub" || !isFromOwnPage(request) || !query.has("rtslots")) return false;
    std::vector<std::string> channels = split(query.get("rtslots"), "/");
    const auto is_public = [&](const std::string& channel) { return channel == world.chatChannel(); };
    // Only the first channel may be private, and the key below must match it. The rest must be the
    // public chat, so "OWN/CHAT" can pass and "OWN/OTHER" cannot.
    if (!std::all_of(channels.begin() + 1, channels.end(), is_public)) return false;

    // The credential first, so that a made-up one costs nothing of the player's record.
    if (world.ownerOfChannel(channels.front(), query.get(kChannelKeyField)).empty()) return false;
    world.channels.add(std::move(subscriber), std::move(channels));
    return true;
}

void installRealtimeApi(World& world) {
    world.routes["/rt/exec"] = onlyFromOwnPages(executeAll);
}

}  // namespace apsis::server
