/*
 * Reference counting and signals are tested where they are easiest to break: while an object is
 * being constructed, called or destroyed, and while a signal is emitting.
 */
#include <gtest/gtest.h>

#include "base/ref.h"
#include "base/signal.h"

namespace apsis {
namespace {

struct Counter : RefCounted {
    // The temporary Ref takes the count up and back down while the constructor runs, which must
    // not destroy the object.
    explicit Counter(bool& destroyed_flag) : self(Ref(this)), destroyed(destroyed_flag) {}
    ~Counter() override { destroyed = true; }
    int add(int amount) { return total += amount; }

    Weak<Counter> self;
    bool& destroyed;
    int total = 0;
};

TEST(Ref, WorksInsideAConstructorAndWeakFollowsTheObject) {
    bool destroyed = false;
    Ref<Counter> counter = make<Counter>(destroyed);
    const Weak<Counter> weak = counter->self;
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(weak.lock(), counter);

    counter.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(weak.lock());
}

TEST(Ref, WhileAliveHoldsTheOwnerForTheCallOnly) {
    bool destroyed = false;
    Ref<Counter> counter = make<Counter>(destroyed);
    const std::function<int(int)> add = whileAlive(counter, &Counter::add);
    const std::function<void()> drop = whileAlive(counter, [&](Counter&) {
        // This drops the last outside reference in the middle of the call. The wrapper holds its
        // own until the call returns, and after that add gives 0 instead of touching the dead
        // object.
        counter.reset();
        EXPECT_FALSE(destroyed);
    });

    EXPECT_EQ(add(2), 2);
    drop();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(add(2), 0);
}

TEST(Signal, ListenersMayChangeItWhileItEmits) {
    Signal<int> signal;
    std::string heard;
    ListenerId first = 0;
    ListenerId second = 0;
    first = signal.connect([&](int depth) {
        heard += 'a';
        signal.disconnect(first);
        signal.disconnect(second);
        signal.connect([&](int) { heard += 'd'; });
        signal.emit(depth + 1);
    });
    second = signal.connect([&](int) { heard += 'b'; });
    signal.connect([&](int) { heard += 'c'; });

    signal.emit(0);
    // The first listener writes a, and its nested emit reaches c and d. The outer emit then goes
    // on to c alone, since b is disconnected and d was connected after it began.
    EXPECT_EQ(heard, "acdc");
    EXPECT_EQ(signal.size(), 2U);
}

TEST(Signal, AListenerMayDestroyIt) {
    auto signal = std::make_unique<Signal<>>();
    signal->connect([&] { signal.reset(); });
    signal->connect([] { FAIL() << "called after its signal was destroyed"; });
    signal->emit();
}

}  // namespace
}  // namespace apsis
