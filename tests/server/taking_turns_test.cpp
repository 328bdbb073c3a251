// The loop's requests and the work done beside it are served by address in turn, so that an address that
// asks for much waits for itself alone.
#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <mutex>

#include "server/pure_workers.h"
#include "server/shell/turns.h"

namespace apsis::server {
namespace {

// An address that asks for three at once, and two that ask for one each meanwhile.
const std::vector<std::pair<std::string, std::string>> kAsked = {
    {"10.0.0.9", "a1"}, {"10.0.0.9", "a2"}, {"10.0.0.9", "a3"}, {"10.0.0.1", "b1"}, {"10.0.0.5", "c1"}};
// Each address once a round, in their order.
const std::vector<std::string> kInTurn = {"b1", "c1", "a1", "a2", "a3"};

TEST(TakingTurns, TheLoopServesOneRequestOfEachAddressInTurn) {
    std::deque<Turns::Serve> posted;
    Turns turns([&](Turns::Serve serve) { posted.push_back(std::move(serve)); });
    std::vector<std::string> served;
    for (const auto& [address, name] : kAsked) turns.take(address, [&, name] { served.push_back(name); });
    // One request a turn, so that what the loop has read meanwhile runs between two.
    while (!posted.empty()) {
        EXPECT_EQ(posted.size(), 1u);
        const Turns::Serve next = std::move(posted.front());
        posted.pop_front();
        next();
    }
    EXPECT_EQ(served, kInTurn);
}

TEST(TakingTurns, WorkBesideTheLoopIsDoneByAddressInTurnAndFinishedOnTheLoop) {
    PureWorkers workers(1);
    std::promise<void> all_done;
    workers.onDone([&, count = std::size_t{0}]() mutable {
        if (++count == kAsked.size() + 1) all_done.set_value();
    });
    std::mutex mutex;
    std::vector<std::string> done;
    std::vector<std::string> finished;
    std::promise<void> started;
    std::promise<void> all_in_line;
    const std::shared_future<void> in_line = all_in_line.get_future().share();
    // The first piece, of another address, holds the thread until every other piece is in line.
    workers.add("10.0.0.7", [&] {
        started.set_value();
        in_line.wait();
        return std::function<void()>([] {});
    });
    started.get_future().wait();
    for (const auto& [address, name] : kAsked) {
        workers.add(address, [&, name] {
            const std::lock_guard lock(mutex);
            done.push_back(name);
            return std::function<void()>([&, name] { finished.push_back(name); });
        });
    }
    all_in_line.set_value();
    all_done.get_future().wait();
    EXPECT_TRUE(finished.empty());
    workers.finishDone();
    // After the one at .7, the round goes on from there.
    const std::vector<std::string> in_turn = {"a1", "b1", "c1", "a2", "a3"};
    EXPECT_EQ(done, in_turn);
    EXPECT_EQ(finished, in_turn);
}

TEST(TakingTurns, WithoutThreadsWorkIsDoneAndFinishedAtOnce) {
    PureWorkers workers(0);
    std::vector<std::string> steps;
    workers.add("10.0.0.1", [&] {
        steps.push_back("done");
        return std::function<void()>([&] { steps.push_back("finished"); });
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"done", "finished"}));
}

}  // namespace
}  // namespace apsis::server
