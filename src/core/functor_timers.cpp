// The timer queue: one list, in the order of queueing, scanned once a frame.
#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "base/number.h"
#include "core/functor.h"
#include "core/mixins.h"
#include "core/time_util.h"

namespace apsis {
namespace {

// Holds all timers in one list and runs the due ones from the frame loop. The public calls turn a
// delay into an absolute due tick and add an entry; runFrame scans the list, and an entry that has
// run is retired, kept in its slot or queued again at the back. An id of 0 is the shared mark of a
// dead entry: cancelling and retiring only set it, and the sweep that ends a scan erases the slot.
// None of this state is locked, so calls must not overlap on several threads.
constexpr std::int64_t kAlwaysDue = -1;

struct Timer {
    std::int64_t due = 0;
    TimerId id = 0;                  // 0 marks a slot that the next sweep removes
    std::function<bool()> function;  // true ends a repeat
    std::string name;
    // Set only by repeat, where even 0 counts: such a timer runs again at the next frame.
    std::optional<std::int64_t> period;
};

// Timers add and cancel timers while they run, so the list may move at any call. Only the sweep after a scan
// removes slots, which keeps indexes valid throughout.
class TimerQueue {
public:
    const std::vector<Timer>& timers() const { return timers_; }

    TimerId add(Timer timer) {
        if (timer.id == 0) timer.id = ++last_id_;
        return timers_.emplace_back(std::move(timer)).id;
    }

    template <class Predicate>
    void cancelIf(Predicate matches) {
        // The size is read afresh each time, as releasing a closure may add timers, which are then
        // tested too.
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            if (!matches(timers_[i])) continue;
            // When a timer cancels itself, run has already taken its function out, so this 0 is
            // what tells settle not to queue it again.
            timers_[i].id = 0;
            // Releasing what it captured may reach the queue again, so it leaves its slot first.
            const auto dropped = std::exchange(timers_[i].function, nullptr);
        }
    }

    void scan() {
        // A frame started from inside a timer does nothing, since its sweep would shift the slots
        // that the outer scan still indexes.
        if (scanning_) return;
        const Scanning scanning(*this);
        const std::int64_t now = zunTimeUtil::getTickMs();
        // The count is fixed before the first run. Entries added meanwhile lie beyond it, so a
        // repeat with period 0 cannot keep the scan going for ever.
        for (std::size_t i = 0, count = timers_.size(); i < count; ++i) {
            if (timers_[i].id != 0 && timers_[i].due <= now) run(i);
        }
    }

private:
    struct Scanning {
        explicit Scanning(TimerQueue& scanned) : queue(scanned) { queue.scanning_ = true; }
        // Runs on a throw as well, so that the next frame can scan again.
        ~Scanning() {
            std::erase_if(queue.timers_, [](const Timer& timer) { return timer.id == 0; });
            queue.scanning_ = false;
        }
        TimerQueue& queue;
    };

    void run(std::size_t index) {
        // Moved to a local because the list may reallocate during the call, and the function must
        // stay in place while it runs.
        std::function<bool()> function = std::exchange(timers_[index].function, nullptr);
        bool ended = false;
        try {
            ended = function();
        } catch (...) {
            // A throw does not end a repeat: it is queued again, while a timer without a period is
            // retired.
            settle(index, function, false);
            throw;
        }
        settle(index, function, ended);
    }

    // Takes the function back if the timer is to run again.
    void settle(std::size_t index, std::function<bool()>& function, bool ended) {
        Timer& timer = timers_[index];
        if (timer.id == 0) return;
        if (timer.due == kAlwaysDue) {
            timer.function = std::move(function);
            return;
        }
        // The old slot dies and the new entry takes over its id, so the id a caller holds still
        // cancels the repeat after many runs.
        const TimerId id = std::exchange(timer.id, 0);
        if (timer.period && !ended) {
            // The period counts from the end of the run. With a period of 300, a timer due at 1300
            // that finishes at 1310 is next due at 1610.
            add({zunTimeUtil::getTickMs() + *timer.period, id, std::move(function), std::move(timer.name),
                 timer.period});
        }
    }

    std::vector<Timer> timers_;
    TimerId last_id_ = 0;
    bool scanning_ = false;
};

// Never destroyed: timers hold on to screens, which must not be torn down after the platform has gone.
TimerQueue& queue() {
    static auto* const instance = new TimerQueue;
    return *instance;
}

bool frames_run = false;
// Outlives the timers: were a count to start over, an older request still in the queue could match
// it.
std::map<std::string, int> requests_by_buffer;

std::int64_t wholeDelay(double delay_ms) {
    return std::max(toInt(std::min<double>(delay_ms, std::numeric_limits<int>::max())), 0);
}

}  // namespace

TimerId zunFunctor::delayCall(double delay_ms, std::function<void()> function) {
    if (!initTimeouts() || !function) return 0;
    // A delay that is cut to 0 runs before this returns, so there is nothing to cancel.
    if (wholeDelay(delay_ms) > 0) return setTimeoutMS(std::move(function), delay_ms, 0, "delayCall");
    function();
    return 0;
}

TimerId zunFunctor::delayBuffered(std::string_view buffername, double delay_ms,
                                  std::function<void()> function) {
    if (!initTimeouts() || !function) return 0;
    const std::string name(buffername);
    const int request = ++requests_by_buffer[name];
    // Older requests stay queued but do nothing. After two calls the count is 2, so request 1
    // finds 1 != 2 and only request 2 runs.
    auto if_latest = [name, request, function = std::move(function)] {
        if (requests_by_buffer[name] == request) function();
    };
    // Keeps a negative delay from being taken for kEveryFrame.
    return setTimeoutMS(std::move(if_latest), std::max(delay_ms, 0.0), 0, name);
}

TimerId zunFunctor::repeat(std::string_view name, double delay_ms, std::function<bool()> function) {
    if (!initTimeouts() || !function) return 0;
    const std::int64_t period = wholeDelay(delay_ms);
    return queue().add(
        {zunTimeUtil::getTickMs() + period, 0, std::move(function), std::string(name), period});
}

TimerId zunFunctor::setTimeoutMS(std::function<void()> closure, double delay_ms, TimerId id,
                                 std::string_view name) {
    const std::int64_t due =
        delay_ms <= kEveryFrame ? kAlwaysDue : zunTimeUtil::getTickMs() + wholeDelay(delay_ms);
    auto function = [closure = std::move(closure)] {
        closure();
        return false;
    };
    return queue().add({due, id, std::move(function), std::string(name)});
}

void zunFunctor::clearTimeoutMS(TimerId id) {
    if (id != 0) queue().cancelIf([id](const Timer& timer) { return timer.id == id; });
}

bool zunFunctor::initTimeouts() {
    return frames_run || zunMixins::STAGE_2D != nullptr;
}

void zunFunctor::runFrame() {
    frames_run = true;
    queue().scan();
}

std::optional<std::int64_t> zunFunctor::nextDueMs() {
    std::optional<std::int64_t> next;
    for (const Timer& timer : queue().timers()) {
        // Entries cancelled between frames stay in the list until the next sweep.
        if (timer.id == 0) continue;
        const std::int64_t due = timer.due == kAlwaysDue ? zunTimeUtil::getTickMs() : timer.due;
        next = std::min(next.value_or(due), due);
    }
    return next;
}

Value zunFunctor::timeouts_queue() {
    Value entries = Value::list();
    for (const Timer& timer : queue().timers()) {
        if (timer.id != 0) entries.push(Value::list({timer.due, timer.id, timer.name}));
    }
    return entries;
}

void zunFunctor::resetTimers() {
    frames_run = false;
    queue().cancelIf([](const Timer&) { return true; });
}

}  // namespace apsis
