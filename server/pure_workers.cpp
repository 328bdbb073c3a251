#include "server/pure_workers.h"

#include <utility>

namespace apsis::server {

PureWorkers::PureWorkers(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back(&PureWorkers::serve, this);
}

PureWorkers::~PureWorkers() {
    {
        const std::lock_guard lock(mutex_);
        is_stopping_ = true;
    }
    has_work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void PureWorkers::add(const std::string& client, Work work) {
    if (threads_.empty()) return work()();
    {
        const std::lock_guard lock(mutex_);
        lines_[client].push_back(std::move(work));
    }
    has_work_.notify_one();
}

void PureWorkers::finishDone() {
    std::vector<std::function<void()>> done;
    {
        const std::lock_guard lock(mutex_);
        done.swap(done_);
    }
    for (const std::function<void()>& finish : done) finish();
}

PureWorkers::Work PureWorkers::takeNext() {
    auto next = lines_.upper_bound(last_served_);
    if (next == lines_.end()) next = lines_.begin();
    last_served_ = next->first;
    Work work = std::move(next->second.front());
    next->second.pop_front();
    if (next->second.empty()) lines_.erase(next);
    return work;
}

void PureWorkers::serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        has_work_.wait(lock, [this] { return is_stopping_ || !lines_.empty(); });
        if (is_stopping_) return;
        Work work = takeNext();
        lock.unlock();
        std::function<void()> finish = std::exchange(work, nullptr)();
        lock.lock();
        done_.push_back(std::move(finish));
        lock.unlock();
        if (wake_) wake_();
        lock.lock();
    }
}

}  // namespace apsis::server
