// A callback that is easy to supply: the callable may take the call's arguments or none of them, and may
// return a bool or nothing.
//
//     button->setOnClick([] { openBank(); });
//     button->setOnClick([](UIButton& button) { return button.getCheckboxState() == 0; });
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace apsis {

template <class... Args>
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}

    template <class Callable>
        requires(!std::is_same_v<Callable, Action> &&
                 (std::is_invocable_v<Callable&, Args...> || std::is_invocable_v<Callable&>))
    Action(Callable callable) {
        if constexpr (requires { callable.operator bool(); }) {
            if (!callable) return;
        }
        function_ = [callable = std::move(callable)]([[maybe_unused]] Args... args) mutable {
            if constexpr (std::is_invocable_v<Callable&, Args...>) {
                return run(callable, args...);
            } else {
                return run(callable);
            }
        };
    }

    explicit operator bool() const { return static_cast<bool>(function_); }

    // True only when the callable returned the bool true. An empty action does nothing.
    bool operator()(Args... args) const { return function_ && function_(args...); }

private:
    template <class Callable, class... Passed>
    static bool run(Callable& callable, Passed&... passed) {
        if constexpr (std::is_same_v<decltype(callable(passed...)), bool>) {
            return callable(passed...);
        } else {
            static_cast<void>(callable(passed...));
            return false;
        }
    }

    std::function<bool(Args...)> function_;
};

}  // namespace apsis
