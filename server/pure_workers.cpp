/*
 * Runs work on threads of its own and keeps the results for the loop. A piece goes from its
 * client's line through serve, which calls it without the lock, to the list of done work, and
 * wake_ then tells the loop to call finishDone. The mutex guards the lines, the done list, the
 * counter and the spending.
 */
#include "server/pure_workers.h"

#include <algorithm>
#include <utility>

namespace apsis::server {

PureWorkers::PureWorkers(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back(&PureWorkers::serve, this);
}

PureWorkers::~PureWorkers() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so that no worker can miss it between its test and its wait.
        is_stopping_ = true;
    }
    has_work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void PureWorkers::add(const std::string& client, Work work) {
    if (threads_.empty()) return work()();
    {
        const std::lock_guard lock(mutex_);
        lines_[client].push_back({std::move(work), ++comings_});
    }
    has_work_.notify_one();
}

void PureWorkers::finishDone() {
    std::vector<Done> done;
    {
        const std::lock_guard lock(mutex_);
        // Swapping frees the lock before anything is run, so a finish may add more work.
        done.swap(done_);
    }
    for (const auto& [client, finish] : done) finish();
}

void PureWorkers::finishDone(const std::string& client) {
    std::function<void()> finish;
    {
        const std::lock_guard lock(mutex_);
        const auto own = std::ranges::find(done_, client, &Done::client);
        if (own == done_.end()) return;
        finish = std::move(own->finish);
        done_.erase(own);
    }
    finish();
}

std::pair<std::string, PureWorkers::Work> PureWorkers::takeNext() {
    auto [client, waiting] = spending_.takeCheapest(lines_, Spending::steadyMs());
    return {std::move(client), std::move(waiting.work)};
}

void PureWorkers::serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        has_work_.wait(lock, [this] { return is_stopping_ || !lines_.empty(); });
        if (is_stopping_) return;
        auto [client, work] = takeNext();
        lock.unlock();
        const double start = Spending::steadyMs();
        // The exchange destroys the work, with what it has captured, at the end of this statement,
        // before the lock is taken again.
        std::function<void()> finish = std::exchange(work, nullptr)();
        const double end = Spending::steadyMs();
        lock.lock();
        spending_.served(client, end - start, end, ++comings_);
        done_.push_back({client, std::move(finish)});
        lock.unlock();
        // The lock is free here, so the callback may call finishDone.
        if (wake_) wake_(client);
        lock.lock();
    }
}

}  // namespace apsis::server
