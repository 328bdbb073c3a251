/*
 * Gathers commands and sends them as one JSON list, then matches the answers to them. queueCommand
 * fills the queue, and handleCmdQueue, run by the timer, moves commands to the waiting list and
 * posts them. From the waiting list they leave either by id in `settle` or by batch number in
 * failBatch. initProvider must come before the first flush, since it gives the address and the
 * hooks.
 */
#include "net/data_provider_nodra.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "core/functor.h"
#include "core/mixins.h"
#include "net/http_loader.h"
#include "platform/inflate.h"

namespace apsis {
namespace {

// An empty handler has to stay empty. Wrapped, it would pass the checks made before a call and
// then throw when called.
SrvCmd::Handler withoutCommand(AnswerHandler handler) {
    if (!handler) return {};
    return [handler = std::move(handler)](const Value& answer, const SrvCmd&) { handler(answer); };
}

Failure logUnreadable(int batch, std::string_view error, std::string_view body) {
    zunMixins::LOG(fmt::format("DataProvider_Nodra: Error parsing JSON answer #{}:\nlocation={}{}", batch,
                               error, describeRawData(body, "\n")));
    return {std::string(error)};
}

// An empty body reads as missing.
Expected<Value> readAnswer(int batch, std::string body) {
    // The first byte decides: a body that starts with neither bracket is taken for raw deflate
    // data, even if it is JSON with a blank in front.
    if (!body.empty() && body.front() != '[' && body.front() != '{') {
        zunMixins::LOG(
            fmt::format("DataProvider_Nodra: JSON request answer #{}: zipped, len={}", batch, body.size()));
        auto inflated = inflateRaw(body);
        if (!inflated) return logUnreadable(batch, inflated.error(), body);
        body = std::move(*inflated);
    }
    zunMixins::LOG(fmt::format("DataProvider_Nodra: JSON request answer #{}: len={}", batch, length16(body)));
    try {
        return body.empty() ? Value() : parseJson(body);
    } catch (const JsonError& error) {
        return logUnreadable(batch, error.what(), body);
    }
}

// Commands leave the list one at a time, so that a callback finds it whole and counted rightly.
template <class Predicate>
std::optional<SrvCmd> takeFirst(std::vector<SrvCmd>& commands, Predicate matches) {
    // The search starts anew on each call, because a callback run in between may have changed the
    // vector and made iterators invalid. Erasing keeps the others in the order they were sent.
    const auto found = std::find_if(commands.begin(), commands.end(), matches);
    if (found == commands.end()) return std::nullopt;
    SrvCmd command = std::move(*found);
    commands.erase(found);
    return command;
}

// If an answer names an id twice, the first entry counts. A nil result means that the command is
// not answered here.
Value entryFor(const Value& entries, const SrvCmd& command) {
    for (const Value& entry : entries.items()) {
        if (entry["i"].looseEquals(command.thisCmdId)) return entry;
    }
    return {};
}

}  // namespace

void DataProvider_Nodra::initProvider(std::string url, int interval_ms, NodraHooks hooks) {
    serverApiUrl_ = std::move(url);
    queueInterval_ = interval_ms;
    callbacks_ = std::move(hooks);
    // Started last, so that a flush finds the address and the hooks in place.
    zunFunctor::pingWhileAlive("server_nodra", queueInterval_, this, &DataProvider_Nodra::handleCmdQueue);
}

int DataProvider_Nodra::makeRequest(std::string_view method, const Value& variables, AnswerHandler onOk,
                                    AnswerHandler onError, const Value& overloads) {
    queueCommand(method, variables, withoutCommand(std::move(onOk)), withoutCommand(std::move(onError)),
                 overloads);
    return 1;
}

void DataProvider_Nodra::queueCommand(std::string_view method, const Value& variables, SrvCmd::Handler onOk,
                                      SrvCmd::Handler onError, const Value& overloads) {
    // The counter is shared by all providers in the process and starts at 1, which keeps these ids
    // apart from the negative ones of server commands. `anydata` is not sent; it stays with the
    // command for its callbacks.
    queue_.push_back({.thisCmdId = globalCommandIdSequence++,
                      .request_cmd = std::string(method),
                      .request_data = variables.valueOr(nullptr),
                      .callbackerOnOk = std::move(onOk),
                      .callbackerOnFail = std::move(onError),
                      .anydata = overloads.valueOr(Value::record())});
}

// Counts commands still queued and those awaiting an answer. With "a" and "b" queued and another
// "a" waiting, methods ["a"] gives 2. No "methods" counts all three, and an empty list counts
// none.
int DataProvider_Nodra::statRequests(const Value& params) {
    const Value methods = params["methods"];
    const auto counts = [&methods](const SrvCmd& command) {
        return methods.isNil() ||
               std::any_of(methods.items().begin(), methods.items().end(),
                           [&](const Value& name) { return name.toText() == command.request_cmd; });
    };
    return static_cast<int>(std::count_if(queue_.begin(), queue_.end(), counts) +
                            std::count_if(waiting_reply_.begin(), waiting_reply_.end(), counts));
}

void DataProvider_Nodra::handleCmdQueue() {
    if (queue_.empty()) return;
    // Counted before signing, so a number is used up even if every command is withdrawn and
    // nothing is sent.
    const int batch = ++batch_count_;
    const Value entries = Value::list();
    // The queue is emptied first: a batch that fails at once runs callbacks that queue new commands.
    for (SrvCmd& command : std::exchange(queue_, {})) {
        command.thisBatchId = batch;
        Value entry = Value::record(
            {{"i", command.thisCmdId}, {"m", command.request_cmd}, {"d", command.request_data}});
        if (callbacks_.signCommand) entry = callbacks_.signCommand(entry);
        if (entry.isNil()) continue;
        entries.push(entry);
        // Must happen before sendBatch: a request that cannot start fails at once, and failBatch
        // looks for its commands in this list.
        waiting_reply_.push_back(std::move(command));
    }
    if (!entries.empty()) sendBatch(batch, entries);
}

void DataProvider_Nodra::sendBatch(int batch, const Value& entries) {
    HttpRequest request = makeHostRequest(serverApiUrl_, HttpMethod::kPost);
    // The address names the first command only; the payload holds them all.
    appendMethod(request.url, entries[0]["m"].toText());
    // The second field tells batches apart: instance "k7" and batch 3 give "k7_3".
    Form fields{{"payload", toJson(entries)},
                {"payload_uniq", fmt::format("{}_{}", instance_uniq_id, batch)}};
    if (callbacks_.signRequest) callbacks_.signRequest(request, fields);
    request.attachForm(fields);
    zunMixins::LOG(fmt::format("DataProvider_Nodra: Sending NODRA batch #{}: url={}; vars={}", batch,
                               request.url, entries.size()));

    // One handler serves both outcomes, and `receive` tells them apart. It is bound through
    // whileAlive because the loader may answer after the provider is gone.
    const HttpHandler on_answer = whileAlive(
        this,
        [batch](DataProvider_Nodra& self, const HttpResponse& response) { self.receive(batch, response); });
    HttpLoaderX loader;
    loader.callOnSuccess(on_answer);
    loader.callOnError(on_answer);
    if (!loader.load(std::move(request))) failBatch(batch, IConstants::ERRC_SYSTEM_EXCEPTION);
}

void DataProvider_Nodra::receive(int batch, const HttpResponse& response) {
    if (!response.ok()) {
        zunMixins::LOG(
            fmt::format("DataProvider_Nodra: Error occured answer #{}: {}", batch, response.describe()));
        const bool is_security = response.error == HttpError::kSecurity;
        return failBatch(
            batch, is_security ? IConstants::ERRC_SYSTEM_BADASSET_SEC : IConstants::ERRC_SYSTEM_BADASSET);
    }
    zunMixins::LOG(fmt::format("DataProvider_Nodra: answer received #{}", batch));
    const auto answer = readAnswer(batch, response.body);
    if (!answer) return failBatch(batch, IConstants::ERRC_SYSTEM_BADJSON);

    // A list is settled by id. Any other answer matters only for its error code: {"error_code":
    // 12} fails the whole batch with 12, while 0, no code or an empty body leaves its commands
    // waiting.
    if (answer->isList()) return settle(*answer);
    const Value error_code = (*answer)["error_code"];
    if (!error_code.isNil() && !error_code.looseEquals(0)) failBatch(batch, error_code);
}

void DataProvider_Nodra::settle(const Value& entries) {
    const auto is_answered = [&entries](const SrvCmd& command) {
        return !entryFor(entries, command).isNil();
    };
    // Callbacks run in the order of the waiting list, not of the answer. Each command is off the
    // list before its callback runs, so it cannot be settled twice.
    while (const auto command = takeFirst(waiting_reply_, is_answered)) {
        const Value entry = entryFor(entries, *command);
        // Here a code of 0 also leads to the failure callback, because only its presence is
        // tested; `receive` lets 0 pass for a whole answer.
        const auto& handler =
            entry["error_code"].isNil() ? command->callbackerOnOk : command->callbackerOnFail;
        if (handler) handler(entry, *command);
    }
    // Server commands come after the replies, so their handler finds the answered commands already
    // settled. Entries with an id of 0 or more that match no waiting command are ignored.
    if (!callbacks_.onServerCommand) return;
    for (const Value& entry : entries.items()) {
        if (entry["i"].toNumber() < 0) callbacks_.onServerCommand(entry);
    }
}

// Touches only commands of this batch that still wait; those settled earlier are gone from the
// list. A command without a failure callback is removed too, so statRequests stops counting it.
void DataProvider_Nodra::failBatch(int batch, const Value& error_code) {
    const auto is_in_batch = [batch](const SrvCmd& command) { return command.thisBatchId == batch; };
    while (const auto command = takeFirst(waiting_reply_, is_in_batch)) {
        if (command->callbackerOnFail)
            command->callbackerOnFail(Value::record({{"error_code", error_code}}), *command);
    }
}

}  // namespace apsis
