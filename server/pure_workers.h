// Threads beside the service's own for work that touches nothing of the world, such as drawing a picture,
// so that it holds nobody's request. Each client's work waits in a line of its own, and the lines take
// turns as the loop's do, by what each client has lately cost these threads (server/spending.h), so that a
// client that asks for much waits for itself alone, however many addresses it asks from. What a piece of
// work gives back is run on the service's thread, in `finishDone`, where it may take its client's turn.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/spending.h"

namespace apsis::server {

class PureWorkers {
public:
    // Runs beside the loop; what it returns runs on the loop.
    using Work = std::function<std::function<void()>()>;

    // With no threads, work is done at once, where it is given: for a service that runs on a test's clock.
    explicit PureWorkers(std::size_t threads);
    PureWorkers(const PureWorkers&) = delete;
    PureWorkers& operator=(const PureWorkers&) = delete;
    // Waits for the work in hand; what has not begun is dropped.
    ~PureWorkers();

    void add(const std::string& client, Work work);
    // Runs what finished work has given back.
    void finishDone();
    // Runs what the oldest finished work of `client` has given back, if there is any.
    void finishDone(const std::string& client);
    // Called on a worker's thread whenever a piece of work is done, so that the loop can come to
    // `finishDone` soon, with the client whose work it is. Set it before any work is added.
    void onDone(std::function<void(const std::string& client)> wake) { wake_ = std::move(wake); }

private:
    void serve();
    // Under the lock: the oldest work of the client that has cost least, and that client; of those that
    // have cost the same, the one served least lately, a newcomer counting as served when its work came.
    std::pair<std::string, Work> takeNext();

    std::mutex mutex_;
    std::condition_variable has_work_;
    struct Waiting {
        Work work;
        std::uint64_t number;  // In the order of coming and serving.
    };
    std::map<std::string, std::deque<Waiting>> lines_;  // Only clients with work waiting.
    std::uint64_t comings_ = 0;
    Spending spending_;
    // What is left of a piece of work once it is done, to be finished on the loop in its client's turn.
    struct Done {
        std::string client;
        std::function<void()> finish;
    };
    std::vector<Done> done_;  // The first done first.
    std::function<void(const std::string&)> wake_;
    bool is_stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace apsis::server
