// The transport of the main API. Commands collect in a queue and leave together, one POST a period; an
// answer names the commands that it settles, whichever batch carried them. There is no time-out and no
// retry: a command that no answer names waits for good.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/interfaces.h"
#include "net/server_request.h"

namespace apsis {

struct SrvCmd {
    // Gets the answer entry, or the record {error_code} of a failed batch.
    using Handler = std::function<void(const Value& answer, const SrvCmd& command)>;

    int thisCmdId = 0;
    int thisBatchId = 0;  // 0 until sent
    std::string request_cmd;
    Value request_data;  // Written out at the flush, so later changes to it are sent too.
    Handler callbackerOnOk;
    Handler callbackerOnFail;
    Value anydata;
};

// Each may be empty.
struct NodraHooks {
    // An answer entry with a negative id.
    AnswerHandler onServerCommand = {};
    // Gets {i, m, d} and gives the entry to send. Null withdraws the command, whose callbacks never run.
    std::function<Value(const Value& entry)> signCommand = {};
    RequestSigner signRequest = {};
};

// Create it with `make`. Its timer ends with it.
class DataProvider_Nodra : public RefCounted, public IServerDataProvider {
public:
    void initProvider(std::string url, int interval_ms, NodraHooks hooks);

    // `overloads` becomes the command's `anydata`.
    int makeRequest(std::string_view method, const Value& variables, AnswerHandler onOk = {},
                    AnswerHandler onError = {}, const Value& overloads = {}) override;
    // The same for callbacks that want the command as well.
    void queueCommand(std::string_view method, const Value& variables, SrvCmd::Handler onOk,
                      SrvCmd::Handler onError, const Value& overloads = {});
    int statRequests(const Value& params = {}) override;

    // Sends what is queued now, as the timer does.
    void handleCmdQueue();

    // Names this process to the server; set it before the first flush.
    std::string instance_uniq_id;

private:
    void sendBatch(int batch, const Value& entries);
    void receive(int batch, const HttpResponse& response);
    void settle(const Value& entries);
    void failBatch(int batch, const Value& error_code);

    static inline int globalCommandIdSequence = 1;

    std::string serverApiUrl_;
    int queueInterval_ = 0;
    int batch_count_ = 0;
    NodraHooks callbacks_;
    std::vector<SrvCmd> queue_;
    std::vector<SrvCmd> waiting_reply_;
};

}  // namespace apsis
