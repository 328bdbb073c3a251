// The main API's door: one form a batch, whose commands run in order and are answered one by one.
#include <algorithm>
#include <memory>

#include "base/json.h"
#include "data/command_names.h"
#include "data/command_signature.h"
#include "server/api/batch_limits.h"
#include "server/api/batch_replays.h"
#include "server/api/login.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

// A client pays and acts without waiting for the payment's answer, with a fence around the two. Once a
// tap has failed there, nothing more happens until the fence is closed.
enum class Fence { kClosed, kOpen, kBroken };

class Batch {
public:
    Batch(World& world, const Request& request, const Form& form, Identity identity, Fence& fence)
        : world_(world),
          peer_(request.peer),
          session_(form.get("session")),
          identity_(std::move(identity)),
          fence_(fence) {}

    Value answer(const Value& command) {
        const std::string method = command["m"].text();
        Value answer;
        try {
            answer = runCommand(world_, [&] {
                Value answer = execute(method, command);
                meter_.chargeAnswer(answer);
                return answer;
            });
        } catch (const Refusal& refusal) {
            const bool was_payment = method == "artk_tap" || method == "artf_tap";
            const bool is_owner = refusal.code() != static_cast<int>(ErrorCode::kOldSession);
            if (was_payment && is_owner && fence_ == Fence::kOpen) fence_ = Fence::kBroken;
            answer = refusal.toAnswer();
        }
        answer.set("i", command["i"]);
        return answer;
    }

    // Whether a command has found the sender in session, or logged in.
    bool isAuthentic() const { return is_authentic_; }

private:
    Value execute(const std::string& method, const Value& command) {
        const Value data = command["d"];
        if (method == "login") {
            const Value answer = logIn(world_, identity_, {data}, peer_);
            session_ = answer["session"].text();
            fence_ = Fence::kClosed;
            is_authentic_ = true;
            return answer;
        }

        Player& player = playerInSession(world_, identity_, session_);
        is_authentic_ = true;
        if (method == "user_updafence_on") {
            if (fence_ == Fence::kClosed) fence_ = Fence::kOpen;
            return {};
        }
        if (method == "user_updafence_off") {
            fence_ = Fence::kClosed;
            return {};
        }

        const auto handler = world_.commands.find(method);
        require(handler != world_.commands.end(), ErrorCode::kUnknownCommand, "unknown command");
        const bool is_signed = CommandNames::isProtectedCommand(method);
        require(!is_signed || isSignatureValid(method, data, command["_t"].text()), ErrorCode::kBadSignature,
                "bad signature");
        // Reading the record is how the client learns its true balance.
        require(fence_ != Fence::kBroken || method == "user_get", ErrorCode::kFenceBroken, "not paid for");
        Call call{{data}, world_, player};
        return handler->second(call);
    }

    World& world_;
    std::string peer_;
    std::string session_;
    Identity identity_;
    Fence& fence_;
    BatchMeter meter_{world_};
    bool is_authentic_ = false;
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
    // By uid: a fence may stay open from one batch to the next.
    auto fences = std::make_shared<std::map<std::string, Fence>>();

    auto replays = std::make_shared<BatchReplays>();

    world.routes["/api/"] = [fences, replays](World& world, const Request& request) {
        require(request.body.size() <= kMaxBatchBytes, ErrorCode::kTooLarge, "the batch is too large");
        const Form form = request.form();
        const Identity identity = identify(form);
        const BatchName name{identity.uid, form.get("session"), form.get("payload_uniq")};
        if (auto instead = replays->answerInstead(world, name, request.body)) return std::move(*instead);
        const Value commands = readCommands(form);

        Batch batch(world, request, form, identity, (*fences)[identity.uid]);
        const Value answers = Value::list();
        for (const Value& command : commands.items()) answers.push(batch.answer(command));
        Response response = Response::json(answers);
        if (batch.isAuthentic()) replays->remember(name, request.body, response);
        return response;
    };
}

}  // namespace apsis::server
