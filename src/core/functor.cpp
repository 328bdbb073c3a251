/*
 * Wraps a function in a shared object that counts its calls and then tells its listeners.
 * applyWithArray is the centre: it runs the function, raises the count and applies each listener
 * with the functor itself as argument. waitForCompletion builds on that order to learn when a
 * whole group has been called.
 */
#include "core/functor.h"

#include <cstdlib>
#include <memory>

namespace apsis {

zunFunctor::zunFunctor(Function function, std::string name)
    : function_(std::move(function)), name_(std::move(name)) {}

Ref<zunFunctor> zunFunctor::newFunctorWithArgs(Function function, int wherePutAdditionalArgs,
                                               Value::List callback_args) {
    if (!function) return noop()->withName("callback");
    // The size of the rule says how many call arguments are kept, its sign where the bound ones
    // go. With x bound and a call of (a, b), -1 gives (a, x), 1 gives (x, a) and 0 gives (x).
    auto call = [function = std::move(function), rule = wherePutAdditionalArgs,
                 bound = std::move(callback_args)](Arguments arguments) {
        Value::List all = arguments;
        // Cuts surplus arguments and fills absent ones with default Values, so the bound ones keep
        // their positions.
        all.resize(static_cast<std::size_t>(std::abs(rule)));
        all.insert(rule < 0 ? all.end() : all.begin(), bound.begin(), bound.end());
        return function(all);
    };
    return make<zunFunctor>(std::move(call), "callback");
}

// It still counts calls and notifies listeners. Each call makes a new object, since withName
// changes the functor it is used on.
Ref<zunFunctor> zunFunctor::noop() {
    return make<zunFunctor>(nullptr, "");
}

void zunFunctor::waitForCompletion(const std::vector<Ref<zunFunctor>>& functors,
                                   std::function<void()> onallcalled) {
    const auto awaited = std::make_shared<int>(0);
    const Ref<zunFunctor> count_down =
        callback1r([awaited, onallcalled = std::move(onallcalled)](const Value& applied) {
            // Only a functor's first call counts, so those passed in must not have been applied
            // yet.
            if (applied.object<zunFunctor>()->callCount() == 1 && --*awaited == 0) onallcalled();
        });
    for (const Ref<zunFunctor>& functor : functors) {
        if (!functor) continue;
        ++*awaited;
        functor->addCallbackOnApplied(count_down);
    }
}

Value zunFunctor::applyWithArray(Arguments arguments) {
    // Holds the functor in case the function releases the last other reference to it.
    const Ref<zunFunctor> self(this);
    Value result = function_ ? function_(arguments) : nullptr;
    // Raised before the listeners run, as waitForCompletion expects to see 1 on the first call. A
    // function that throws is neither counted nor announced.
    ++call_count_;
    // By index, because a functor added meanwhile belongs to this pass.
    for (std::size_t i = 0; i < on_applied_.size(); ++i) on_applied_[i]->apply(self);
    return result;
}

Ref<zunFunctor> zunFunctor::addCallbackOnApplied(Ref<zunFunctor> functor) {
    if (functor) on_applied_.push_back(std::move(functor));
    return this;
}

Ref<zunFunctor> zunFunctor::withName(std::string name) {
    name_ = std::move(name);
    return this;
}

std::string zunFunctor::toString() const {
    return "[zunFunctor: " + (name_.empty() ? "???" : name_) + "]";
}

}  // namespace apsis
