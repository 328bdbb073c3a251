// Answers kept in memory, so that screens which redraw often need not wait for the next batch. Callers get
// the cached record itself, and nothing expires by time.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "session/commands.h"

namespace apsis {

class AnswerCache {
public:
    // Null when there is none.
    Value get(std::string_view key) const { return answers_[key].valueOr(nullptr); }
    void set(std::string_view key, const Value& answer) { answers_.set(key, answer); }

    // Answers from the cache inside the call, or else sends the command and keeps its answer.
    void read(std::string_view key, const Command& command, const Value& data, AnswerHandler onOk,
              AnswerHandler onError = {}) {
        if (const Value cached = get(key); !cached.isNil()) {
            if (onOk) onOk(cached);
            return;
        }
        auto keep = [answers = answers_, key = std::string(key),
                     onOk = std::move(onOk)](const Value& answer) {
            answers.set(key, answer);
            if (onOk) onOk(answer);
        };
        command(data, std::move(keep), std::move(onError));
    }

private:
    Value answers_ = Value::record();
};

}  // namespace apsis
