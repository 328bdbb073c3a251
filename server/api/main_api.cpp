// The main API's door: one form a batch, whose commands run in order and are answered one by one.
#include <algorithm>
#include <memory>

#include "base/json.h"
#include "core/md5.h"
#include "data/command_names.h"
#include "data/command_signature.h"
#include "server/api/batch_limits.h"
#include "server/api/batch_replays.h"
#include "server/api/login.h"
#include "server/api/run_command.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

class Batch {
public:
    Batch(World& world, const Request& request, const BatchName& name, Identity identity)
        : world_(world),
          peer_(request.peer),
          session_(name.session),
          number_(batchNumber(name.name).value_or(0)),
          identity_(std::move(identity)) {}

    Value answer(const Value& command) {
        const std::string method = command["m"].text();
        Value answer;
        try {
            answer = runCommand(world_, [&] {
                Value answer = execute(method, command);
                meter_.chargeAnswer(answer);
                return answer;
            });
            is_marked_ = is_authentic_;
        } catch (const Refusal& refusal) {
            const bool was_payment = method == "artk_tap" || method == "artf_tap";
            const bool is_owner = refusal.code() != static_cast<int>(ErrorCode::kOldSession);
            if (was_payment && is_owner) breakFence();
            answer = refusal.toAnswer();
        }
        answer.set("i", command["i"]);
        return answer;
    }

    // Whether a command has found the sender in session, or logged in.
    bool isAuthentic() const { return is_authentic_; }

    // A batch whose every command was refused has run too, and its number is spent with nothing else.
    void markIfRefused() {
        if (!is_authentic_ || is_marked_) return;
        world_.transact([&] {
            BatchState& batches = world_.players.batchesOf(identity_.uid);
            if (batches.session_digest == zunMd5::hex_md5(session_)) batches.window.mark(number_);
        });
    }

private:
    // The number is spent in the same transaction as what the batch does, so that the two are kept or lost
    // together.
    Value execute(const std::string& method, const Value& command) {
        const Value data = command["d"];
        if (method == "login") {
            const Value answer = logIn(world_, identity_, {data}, peer_);
            session_ = answer["session"].text();
            world_.players.batchesOf(identity_.uid) = {
                .session_digest = world_.players.get(identity_.uid).session_digest,
                .window = BatchWindow::startingAt(number_),
            };
            is_authentic_ = true;
            return answer;
        }

        Player& player = playerInSession(world_, identity_, session_);
        BatchState& batches = world_.players.batchesOf(identity_.uid);
        batches.window.mark(number_);
        is_authentic_ = true;
        if (method == "user_updafence_on") {
            if (batches.fence == Fence::kClosed) batches.fence = Fence::kOpen;
            return {};
        }
        if (method == "user_updafence_off") {
            batches.fence = Fence::kClosed;
            return {};
        }

        const auto handler = world_.commands.find(method);
        require(handler != world_.commands.end(), ErrorCode::kUnknownCommand, "unknown command");
        const bool is_signed = CommandNames::isProtectedCommand(method);
        require(!is_signed || isSignatureValid(method, data, command["_t"].text()), ErrorCode::kBadSignature,
                "bad signature");
        // Reading the record is how the client learns its true balance.
        require(batches.fence != Fence::kBroken || method == "user_get", ErrorCode::kFenceBroken,
                "not paid for");
        Call call{{data}, world_, player};
        return handler->second(call);
    }

    // What the payment has undone is undone, and the fence breaks after it.
    void breakFence() {
        world_.transact([&] {
            BatchState& batches = world_.players.batchesOf(identity_.uid);
            if (batches.fence == Fence::kOpen) batches.fence = Fence::kBroken;
        });
    }

    World& world_;
    std::string peer_;
    std::string session_;
    std::uint64_t number_;
    Identity identity_;
    BatchMeter meter_{world_};
    bool is_authentic_ = false;
    bool is_marked_ = false;  // By a command that has run.
};

Value readCommands(const Form& form) {
    const Value commands = tryParseJson(form.get("payload")).value_or(Value());
    const auto is_command = [](const Value& entry) { return entry["i"].isNumber() && entry["m"].isText(); };
    require(commands.isList() && commands.size() <= kMaxBatchCommands &&
                std::ranges::all_of(commands.items(), is_command),
            ErrorCode::kMalformed, "bad payload");
    return commands;
}

}  // namespace

void installMainApi(World& world) {
    auto replays = std::make_shared<BatchReplays>();
    world.every(BatchReplays::kRememberedMs, [replays](World& world) { replays->forgetOld(world); });

    world.routes["/api/"] = [replays](World& world, const Request& request) {
        require(request.body.size() <= kMaxBatchBytes, ErrorCode::kTooLarge, "the batch is too large");
        const Form form = request.form();
        const Identity identity = identify(form);
        const BatchName name{identity.uid, form.get("session"), form.get("payload_uniq")};
        if (auto instead = replays->answerInstead(world, name, request.body)) return std::move(*instead);
        const Value commands = readCommands(form);

        // The batch is kept or lost whole, with its number, and each of its commands is undone alone when it
        // is refused.
        Batch batch(world, request, name, identity);
        const Value answers = Value::list();
        world.transact([&] {
            for (const Value& command : commands.items()) answers.push(batch.answer(command));
            batch.markIfRefused();
        });
        Response response = Response::json(answers);
        if (batch.isAuthentic()) replays->remember(world, name, request.body, response);
        return response;
    };
}

}  // namespace apsis::server
