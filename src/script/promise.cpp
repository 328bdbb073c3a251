/*
 * Settles a promise once and passes the outcome to the handlers that wait for it. listen() runs a
 * handler at once or stores it, settle() runs the stored ones that match, and then() builds a
 * second promise on top of both.
 */
#include "script/promise.h"

#include <utility>

namespace apsis {
namespace {

Value firstOrNull(const Value::List& values) {
    return values.empty() ? Value(nullptr) : values.front();
}

}  // namespace

Ref<Promise> Promise::then(Step cb, Step eb) {
    const auto next = make<Promise>();
    // These handlers own a reference to `next`, which keeps it alive while this promise is
    // pending.
    const Handler pass_value = [next](const Value::List& values) { next->fulfill(values); };
    const Handler pass_reason = [next](const Value::List& reasons) { next->fail(reasons); };

    onFulfill([cb, pass_value, pass_reason](const Value::List& values) {
        const Value result = cb(firstOrNull(values));
        // A plain result 5 fulfills `next` with 5; a promise leaves it pending until that one
        // ends.
        if (const Ref<Promise> inner = result.object<Promise>()) {
            inner->onFulfill(pass_value).onFail(pass_reason);
        } else {
            pass_value({result});
        }
    });
    onFail([eb, pass_reason](const Value::List& reasons) {
        const Value result = eb ? eb(firstOrNull(reasons)) : nullptr;
        if (const Ref<Promise> inner = result.object<Promise>()) {
            inner->onFail(pass_reason);
        } else {
            pass_reason({result});
        }
    });
    return next;
}

void Promise::settle(Status status, Value::List values) {
    if (status_ != PENDING) return;
    // A handler may drop the last outside reference to this promise while the loop still uses it.
    const Ref<Promise> keep(this);
    // Set before any handler runs, so a handler that settles again is ignored and one that listens
    // gets the final values.
    status_ = status;
    values_ = std::move(values);
    for (const Listener& listener : std::exchange(listeners_, {})) {
        if (listener.awaited == status) listener.handler(values_);
    }
}

Promise& Promise::listen(Status awaited, Handler handler) {
    if (status_ == awaited) handler(values_);
    // After the other outcome the handler is simply dropped, as it can never run.
    if (status_ == PENDING) listeners_.push_back({awaited, std::move(handler)});
    return *this;
}

}  // namespace apsis
