// A list of listeners that stays sound whatever they do: a listener may connect others, disconnect
// any, emit again or destroy the signal. Emitting allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/ref.h"

namespace apsis {

// Names one listener of one signal; 0 names none.
using ListenerId = std::uint64_t;

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { clear(); }

    // A listener connected during an emission first hears the next one.
    ListenerId connect(Listener listener) {
        if (!state_) state_ = make<State>();
        state_->slots.push_back(std::make_unique<Slot>(Slot{++state_->last_id, std::move(listener)}));
        return state_->last_id;
    }

    // A listener disconnected during an emission is not called by it any more.
    void disconnect(ListenerId id) {
        dropIf([id](const Slot& slot) { return slot.id == id; });
    }

    void clear() {
        dropIf([](const Slot&) { return true; });
    }

    std::size_t size() const {
        std::size_t count = 0;
        if (state_) {
            for (const auto& slot : state_->slots) count += slot->id != 0;
        }
        return count;
    }
    bool empty() const { return size() == 0; }

    void emit(Args... args) const {
        if (!state_) return;
        const Emission emission(state_);
        const auto& slots = emission.state->slots;
        for (std::size_t i = 0, count = slots.size(); i < count; ++i) {
            if (slots[i]->id != 0) slots[i]->listener(args...);
        }
    }

private:
    struct Slot {
        ListenerId id;
        Listener listener;
    };

    struct State : RefCounted {
        std::vector<std::unique_ptr<Slot>> slots;
        ListenerId last_id = 0;
        int emissions = 0;
        bool has_dropped = false;

        void sweep() {
            if (emissions > 0 || !has_dropped) return;
            has_dropped = false;
            // Destroying a listener can reach this signal again, so the list is made whole first.
            std::vector<std::unique_ptr<Slot>> dropped;
            for (auto& slot : slots) {
                if (slot->id == 0) dropped.push_back(std::move(slot));
            }
            std::erase(slots, nullptr);
        }
    };

    struct Emission {
        explicit Emission(Ref<State> emitting) : state(std::move(emitting)) { ++state->emissions; }
        ~Emission() {
            --state->emissions;
            state->sweep();
        }
        Ref<State> state;
    };

    template <class Predicate>
    void dropIf(Predicate matches) {
        const Ref<State> state = state_;
        if (!state) return;
        for (auto& slot : state->slots) {
            if (!matches(*slot)) continue;
            slot->id = 0;
            state->has_dropped = true;
        }
        state->sweep();
    }

    Ref<State> state_;
};

}  // namespace apsis
