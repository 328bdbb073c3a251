// A result that comes later. A host function returns one to let a script `await` it.
#pragma once

#include <functional>
#include <vector>

#include "base/value.h"

namespace apsis {

class Promise final : public Object {
public:
    enum Status { PENDING = 0, FULFILLED = 1, FAILED = 2 };

    using Handler = std::function<void(const Value::List& values)>;
    using Step = std::function<Value(const Value& value)>;

    // Only the first of these calls counts.
    void fulfill(Value::List values = {}) { settle(FULFILLED, std::move(values)); }
    void fail(Value::List reasons = {}) { settle(FAILED, std::move(reasons)); }

    // A handler runs at once when the promise has already ended that way.
    Promise& onFulfill(Handler handler) { return listen(FULFILLED, std::move(handler)); }
    Promise& onFail(Handler handler) { return listen(FAILED, std::move(handler)); }

    // A promise of what `cb` makes of the value; when that is a promise, it is followed. A failure stays a
    // failure, with the reason that `eb` makes of it.
    Ref<Promise> then(Step cb, Step eb = {});

    bool fulfilled() const { return status_ == FULFILLED; }
    bool failed() const { return status_ == FAILED; }
    const Value::List& values() const { return values_; }

    std::string toString() const override { return "[object Promise]"; }

private:
    struct Listener {
        Status awaited;
        Handler handler;
    };

    void settle(Status status, Value::List values);
    Promise& listen(Status awaited, Handler handler);

    Status status_ = PENDING;
    Value::List values_;
    std::vector<Listener> listeners_;
};

}  // namespace apsis
