// The timer queue of the process, and a callback object that counts its calls and lets others wait for them.
//
//     zunFunctor::delayCall(300, whileAlive(this, [](Shop& shop) { shop.refresh(); }));
//     zunFunctor::pingCall_tf("poll", 5000, [payment] { return payment->poll(); });
//
// Most code needs only the timers and plain lambdas. Make a functor for waitForCompletion,
// addCallbackOnApplied, or to be called with loosely typed arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "base/value.h"

namespace apsis {

// Zero stands for no timer.
using TimerId = std::uint32_t;

class zunFunctor final : public Object {
public:
    using Arguments = const Value::List&;
    using Function = Value::Function;

    // ---- Timers. Delays are cut to whole milliseconds, and due timers run in the order they were queued.
    // Before there is a stage to drive them, requests are dropped and give 0.

    // The delay of a setTimeoutMS entry that runs at every frame until it is cleared.
    static constexpr int kEveryFrame = -1;

    // Runs `function` once after the delay. A delay of 0 runs it at once and gives 0.
    static TimerId delayCall(double delay_ms, std::function<void()> function);

    // Runs `function` after the delay, unless another call with this name is made first. Never runs at once.
    static TimerId delayBuffered(std::string_view buffername, double delay_ms,
                                 std::function<void()> function);

    // Runs `function` one delay from now and one delay after each run, until it returns true or is cancelled.
    // It may return nothing, and then only cancelling ends it.
    template <class Callable>
    static TimerId pingCall_tf(std::string_view pingid, double delay_ms, Callable function) {
        if constexpr (std::is_void_v<std::invoke_result_t<Callable&>>) {
            return repeat(pingid, delay_ms, [function = std::move(function)]() mutable {
                function();
                return false;
            });
        } else {
            static_assert(std::is_same_v<std::invoke_result_t<Callable&>, bool>, "only true ends a repeat");
            return repeat(pingid, delay_ms, std::move(function));
        }
    }

    // Runs `function(owner)` one delay from now and one delay after each run, and ends with the owner.
    // `function` may be a member function of the owner's.
    template <class Owner, class Callable>
    static TimerId pingWhileAlive(std::string_view pingid, double delay_ms, Owner* owner, Callable function) {
        return repeat(pingid, delay_ms,
                      [weak = Weak<Owner>(owner), function = std::move(function)]() mutable {
                          const Ref<Owner> alive = weak.lock();
                          if (alive) std::invoke(function, *alive);
                          return !alive;
                      });
    }

    // Cancels a timer of any kind, also from inside its own function. An unknown id is ignored.
    static void pingCall_cancel(TimerId id) { clearTimeoutMS(id); }

    // Queues `closure` whether or not there is a stage, under `id` or under a new id when that is 0.
    static TimerId setTimeoutMS(std::function<void()> closure, double delay_ms, TimerId id = 0,
                                std::string_view name = {});
    static void clearTimeoutMS(TimerId id);

    // Whether timers are accepted: they are once zunMixins::STAGE_2D is set or a frame has run.
    static bool initTimeouts();

    // Runs the timers that are due; the frame loop calls it at every tick. Timers queued meanwhile wait for
    // the next frame. So do the remaining ones when a timer throws, which is passed on to the caller.
    static void runFrame();

    // When the next timer is due, in the clock's milliseconds; none without timers. One that runs at every
    // frame is always due.
    static std::optional<std::int64_t> nextDueMs();

    // The queue as a list of [due tick, id, name], for bug reports.
    static Value timeouts_queue();

    // Drops every timer and goes back to refusing new ones.
    static void resetTimers();

    // ---- Functors. A factory takes a callable and the arguments to bind. "2r" passes exactly two call-time
    // Values on the right of the bound arguments, "1l" one on their left; those not given are missing.

    template <class Callable, class... Bound>
    static Ref<zunFunctor> callback(Callable function, Bound... bound) {
        return bind<0, 0>(std::move(function), std::move(bound)...);
    }
    template <class Callable, class... Bound>
    static Ref<zunFunctor> callback1r(Callable function, Bound... bound) {
        return bind<0, 1>(std::move(function), std::move(bound)...);
    }
    template <class Callable, class... Bound>
    static Ref<zunFunctor> callback2r(Callable function, Bound... bound) {
        return bind<0, 2>(std::move(function), std::move(bound)...);
    }
    template <class Callable, class... Bound>
    static Ref<zunFunctor> callback3r(Callable function, Bound... bound) {
        return bind<0, 3>(std::move(function), std::move(bound)...);
    }
    template <class Callable, class... Bound>
    static Ref<zunFunctor> callback4r(Callable function, Bound... bound) {
        return bind<0, 4>(std::move(function), std::move(bound)...);
    }
    template <class Callable, class... Bound>
    static Ref<zunFunctor> callback1l(Callable function, Bound... bound) {
        return bind<1, 0>(std::move(function), std::move(bound)...);
    }
    template <class Callable, class... Bound>
    static Ref<zunFunctor> callback2l(Callable function, Bound... bound) {
        return bind<2, 0>(std::move(function), std::move(bound)...);
    }

    // The untyped form: N call-time arguments follow the bound ones, or precede them for a negative N.
    static Ref<zunFunctor> newFunctorWithArgs(Function function, int wherePutAdditionalArgs,
                                              Value::List callback_args);

    // A functor that only counts its calls and notifies.
    static Ref<zunFunctor> noop();

    // Calls `onallcalled` when each non-null functor has completed its first call. One that has been called
    // already never counts.
    static void waitForCompletion(const std::vector<Ref<zunFunctor>>& functors,
                                  std::function<void()> onallcalled);

    zunFunctor(Function function, std::string name);

    template <class... Args>
    Value apply(const Args&... arguments) {
        return applyWithArray(Value::List{Value(arguments)...});
    }

    // Calls the function, counts the call and notifies. If the function throws, the call does not count.
    Value applyWithArray(Arguments arguments);

    // `functor` is applied after every call, with this functor as its argument.
    Ref<zunFunctor> addCallbackOnApplied(Ref<zunFunctor> functor);

    Ref<zunFunctor> withName(std::string name);
    int callCount() const { return call_count_; }
    std::string toString() const override;

private:
    static TimerId repeat(std::string_view name, double delay_ms, std::function<bool()> function);

    template <std::size_t... kIndex>
    static auto firstArguments([[maybe_unused]] Arguments arguments, std::index_sequence<kIndex...>) {
        return std::make_tuple(argumentAt(arguments, kIndex)...);
    }

    template <std::size_t kLeft, std::size_t kRight, class Callable, class... Bound>
    static Ref<zunFunctor> bind(Callable function, Bound... bound) {
        auto call = [function = std::move(function), bound...](Arguments arguments) mutable -> Value {
            auto all = std::tuple_cat(firstArguments(arguments, std::make_index_sequence<kLeft>()),
                                      std::make_tuple(bound...),
                                      firstArguments(arguments, std::make_index_sequence<kRight>()));
            if constexpr (std::is_void_v<decltype(std::apply(function, all))>) {
                std::apply(function, all);
                return {};
            } else {
                return std::apply(function, all);
            }
        };
        return make<zunFunctor>(std::move(call), "callback");
    }

    Function function_;
    std::string name_;
    std::vector<Ref<zunFunctor>> on_applied_;
    int call_count_ = 0;
};

}  // namespace apsis
