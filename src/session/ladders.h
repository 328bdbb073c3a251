// Ladders, the server's named rankings with counters, and its key-value warehouse. Part of `Core`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/interfaces.h"

namespace apsis {

struct LadderOptions {
    std::optional<std::string> ladder_inf;  // the entry's text; by default the player's tag text
    AnswerHandler onOk;
};

class Ladders {
public:
    // Gives {data: [{anystr, val, ts}], data2: {counter: value}}. A cached ladder answers INSIDE the call.
    // Nothing expires and writes leave the cache alone: clear it to read anew. A failed read never answers;
    // `onError` ends the wait of a caller that is busy meanwhile.
    static void getLadder(std::string_view ladder_id, AnswerHandler onOk, AnswerHandler onError = {});
    // Null clears.
    static void cacheLadder(std::string_view ladder_id, const Value& value);
    static Value getCacheLadder(std::string_view ladder_id);

    // A failed entry ends in the error dialog; a failed counter is silent, and neither then answers.
    static void tapLadder(std::string_view ladder_code, double score, LadderOptions overloads = {});
    static void tapLadderCounter(std::string_view ladder_code, std::string_view counter_code, double score,
                                 LadderOptions overloads = {});

    // `onOk` gets the stored value. Both fail silently.
    static void sWarehGet(std::string_view cluster, AnswerHandler onOk);
    static void sWarehAdd(std::string_view cluster, const Value& value, std::function<void()> onOk = {});
};

}  // namespace apsis
