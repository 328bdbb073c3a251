/*
 * Keeps named lists of tasks and tries them from a periodic timer. Queueing, searching and pumping
 * all reach a list through one accessor, which creates the queue and its timer on first use. A
 * pump walks a snapshot, tries each task and removes those in the finished state. Cancelling just
 * sets that state, so the removal itself is left to a pump.
 */
#include "core/later_event.h"

#include <algorithm>
#include <map>

#include "base/number.h"
#include "core/configs.h"
#include "core/functor.h"
#include "core/time_util.h"

namespace apsis {
namespace {

using Tasks = std::vector<Ref<zunLaterEvent>>;

struct Queue {
    Tasks tasks;
    TimerId pump = 0;
};

// Never destroyed: tasks hold on to screens, which must not be torn down after the platform has gone.
std::map<std::string, Queue>& queues() {
    static auto* const by_name = new std::map<std::string, Queue>;
    return *by_name;
}

Tasks& tasksOf(std::string_view queue_id) {
    const auto& module = zunConfigs::MODULES.zunLaterEvent;
    const std::string name = queue_id.empty() ? module.queue_name_default : std::string(queue_id);
    Queue& queue = queues()[name];
    if (queue.pump == 0) {
        // The callback holds its own copy of the name, because the view passed in need not outlive
        // this call.
        queue.pump = zunFunctor::pingCall_tf("zunLaterEvent", module.tick_ms,
                                             [name] { zunLaterEvent::pumpQueue(name); });
    }
    return queue.tasks;
}

// With from_now 60 at Unix time 1000 this gives 1060. With neither value it gives 0, which tryTask
// reads as no wait or no limit.
std::int64_t moment(std::optional<double> from_now, std::optional<std::int64_t> absolute) {
    return from_now ? zunTimeUtil::getTimestampSec() + toInt64(*from_now) : absolute.value_or(0);
}

void tryTask(zunLaterEvent& task) {
    const std::int64_t now = zunTimeUtil::getTimestampSec();
    // Expiry is tested before the state, so it also ends a task in progress. With a limit of 1060
    // a task may still run at 1060 and is finished at 1061.
    if (task.ts_ignoreafter != 0 && now > task.ts_ignoreafter)
        task.task_state = zunLaterEvent::STATE_FINISHED;
    if (task.task_state != zunLaterEvent::STATE_NOTSTARTED || now < task.ts_waittill) return;

    // While it is in progress a nested pump leaves it alone, and so do later ones if it throws.
    task.task_state = zunLaterEvent::STATE_INPROGRESS;
    task.task_state = task.task_func(task);
}

template <class Items, class Item>
bool holds(const Items& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

void zunLaterEvent::queueCall(Function function, std::vector<std::string> tags,
                              const LaterOptions& overloads) {
    const auto task = make<zunLaterEvent>();
    task->task_func = std::move(function);
    task->task_tags = std::move(tags);
    task->ts_waittill = moment(overloads.delay_sec, overloads.delay_ts);
    task->ts_ignoreafter = moment(overloads.ttl_sec, overloads.ttl_ts);
    tasksOf(overloads.queue_id).push_back(task);
}

void zunLaterEvent::pumpQueue(std::string_view queue_id) {
    // The copy keeps the tasks alive and the iteration valid while a task function queues, cancels
    // or pumps.
    const Tasks snapshot = tasksOf(queue_id);
    for (auto task = snapshot.rbegin(); task != snapshot.rend(); ++task) {
        tryTask(**task);
        // The list is fetched anew, as the task may have called reset. Erasing does nothing if a
        // nested pump has already removed the task.
        if ((*task)->task_state == STATE_FINISHED) std::erase(tasksOf(queue_id), *task);
    }
}

Tasks zunLaterEvent::findCallByTag(std::string_view task_tag, const std::vector<State>& instatuses,
                                   std::string_view queue_id) {
    Tasks found;
    for (const Ref<zunLaterEvent>& task : tasksOf(queue_id)) {
        const bool tagged = task_tag.empty() || holds(task->task_tags, task_tag);
        if (tagged && (instatuses.empty() || holds(instatuses, task->task_state))) found.push_back(task);
    }
    return found;
}

int zunLaterEvent::cancelCallByTag(std::string_view task_tag, const std::vector<State>& instatuses,
                                   std::string_view queue_id) {
    const Tasks found = findCallByTag(task_tag, instatuses, queue_id);
    for (const Ref<zunLaterEvent>& task : found) task->task_state = STATE_FINISHED;
    return static_cast<int>(found.size());
}

void zunLaterEvent::reset() {
    // The map is swapped for an empty one, so the next use of a name sets up its queue and timer
    // afresh.
    for (const auto& [name, queue] : std::exchange(queues(), {})) zunFunctor::pingCall_cancel(queue.pump);
}

}  // namespace apsis
