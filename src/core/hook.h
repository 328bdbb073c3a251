// A replaceable function that is safe to call before anything is installed in it.
#pragma once

#include <functional>
#include <utility>

namespace apsis {

template <class Signature>
class Hook;

// Until a function is assigned, a call does nothing and gives a default-made result.
template <class Result, class... Args>
class Hook<Result(Args...)> {
public:
    using Function = std::function<Result(Args...)>;

    void operator=(Function function) { function_ = std::move(function); }

    Result operator()(Args... args) const {
        // A copy runs, so that the function may replace itself.
        const Function function = function_;
        return function ? function(std::forward<Args>(args)...) : Result();
    }

private:
    Function function_;
};

// A hook whose second argument may be left out.
template <class First, class Second>
class HookWithDetail : private Hook<void(First, Second)> {
    using Base = Hook<void(First, Second)>;

public:
    using Base::operator=;

    void operator()(First first, Second detail = {}) const {
        Base::operator()(std::forward<First>(first), std::forward<Second>(detail));
    }
};

}  // namespace apsis
