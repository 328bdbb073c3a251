// Queues of work that waits for a suitable moment, such as a notice that needs a screen free of dialogs.
// A queue is tried periodically, and the default one also whenever the screen changes or a dialog closes.
//
//     zunLaterEvent::queueCall([](zunLaterEvent&) {
//         if (!screenIsFree()) return zunLaterEvent::STATE_NOTSTARTED;
//         showBonus();
//         return zunLaterEvent::STATE_FINISHED;
//     }, {"bonus"}, {.ttl_sec = 60});
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/value.h"

namespace apsis {

// Times are in seconds: "_sec" from now, "_ts" as Unix time. Where both are given, "_sec" holds.
struct LaterOptions {
    std::optional<double> delay_sec;  // the task is not tried earlier
    std::optional<std::int64_t> delay_ts;
    std::string queue_id;           // empty for the default queue
    std::optional<double> ttl_sec;  // the task is dropped afterwards
    std::optional<std::int64_t> ttl_ts;
};

// An instance is one task.
class zunLaterEvent final : public RefCounted {
public:
    enum State {
        STATE_NOTSTARTED = -1,  // to be tried at the next pump
        STATE_FINISHED = 0,     // to be removed at the next pump
        STATE_INPROGRESS = 1,   // kept untried until it expires, is cancelled or has its task_state set
    };

    // Tries the task and gives its new state.
    using Function = std::function<State(zunLaterEvent& task)>;

    static void queueCall(Function function, std::vector<std::string> tags = {},
                          const LaterOptions& overloads = {});

    // Tries each waiting task once, the newest first. A task may pump the queue that it runs in.
    static void pumpQueue(std::string_view queue_id = {});

    // The tasks with the tag and in one of the states, oldest first. An empty tag or list accepts any.
    static std::vector<Ref<zunLaterEvent>> findCallByTag(std::string_view task_tag,
                                                         const std::vector<State>& instatuses = {},
                                                         std::string_view queue_id = {});

    // Finishes those same tasks and gives their number.
    static int cancelCallByTag(std::string_view task_tag, const std::vector<State>& instatuses = {},
                               std::string_view queue_id = {});

    // Drops every queue.
    static void reset();

    State task_state = STATE_NOTSTARTED;
    std::vector<std::string> task_tags;
    Function task_func;
    std::int64_t ts_waittill = 0;     // Unix seconds; 0 for no wait
    std::int64_t ts_ignoreafter = 0;  // Unix seconds; 0 for no limit
    Value anydata = Value::record();
};

}  // namespace apsis
