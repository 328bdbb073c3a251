// The loop's requests and the work done beside it are served by address in turn, so that an address that
// asks for much waits for itself alone.
#include <gtest/gtest.h>

#include <algorithm>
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
// The serving runs the requests that the posted functions serve, one by one, on a clock that each request
// moves on by what it costs.
class Loop {
public:
    void take(const std::string& address, const std::string& name, double cost_ms) {
        turns_.take(address, [this, name, cost_ms] {
            served.push_back(name);
            clock_ms_ += cost_ms;
        });
    }
    // One request a turn, so that what the loop has read meanwhile runs between two; as many as `limit`.
    void run(std::size_t limit = SIZE_MAX) {
        const std::size_t before = served.size();
        while (!posted_.empty() && served.size() - before < limit) {
            EXPECT_EQ(posted_.size(), 1u);
            const Turns::Serve next = std::move(posted_.front());
            posted_.pop_front();
            next();
        }
    }

    // Time passes with nothing to serve.
    void pass(double ms) { clock_ms_ += ms; }

    std::vector<std::string> served;

private:
    std::deque<Turns::Serve> posted_;
    double clock_ms_ = 0;
    Turns turns_{[this](Turns::Serve serve) { posted_.push_back(std::move(serve)); },
                 [this] { return clock_ms_; }};
};

TEST(TakingTurns, AddressesThatCostTheSameTakeTurnsOneRequestEach) {
    Loop loop;
    for (const auto& [address, name] : kAsked) loop.take(address, name, 1);
    loop.run();
    EXPECT_EQ(loop.served, (std::vector<std::string>{"a1", "b1", "c1", "a2", "a3"}));
}

// An address whose requests are dear waits while one that has cost less is served.
TEST(TakingTurns, TheAddressThatHasCostLeastLatelyGoesNext) {
    Loop loop;
    for (const char* name : {"dear1", "dear2", "dear3"}) loop.take("10.0.0.9", name, 50);
    for (const char* name : {"cheap1", "cheap2", "cheap3"}) loop.take("10.0.0.1", name, 1);
    loop.run();
    EXPECT_EQ(loop.served,
              (std::vector<std::string>{"dear1", "cheap1", "dear2", "cheap2", "cheap3", "dear3"}));

    // The dear address has cost 150 and the cheap one 53: the cheap one is served until it has cost as much.
    loop.served.clear();
    for (int i = 0; i < 3; ++i) loop.take("10.0.0.9", "dear", 50);
    for (int i = 0; i < 100; ++i) loop.take("10.0.0.1", "cheap", 1);
    loop.run();
    // Less than the difference, since what the dear one cost counts less as the cheap ones are served.
    const auto first_dear = std::ranges::find(loop.served, "dear") - loop.served.begin();
    EXPECT_GE(first_dear, 90);
    EXPECT_LE(first_dear, 97);

    // What an address has cost counts for a recent window only: long after, what it cost then is less than
    // what another costs now.
    loop.run();
    loop.pass(60'000);
    loop.take("10.0.0.1", "cheap", 1);
    loop.run();
    loop.served.clear();
    loop.take("10.0.0.1", "cheap", 1);
    loop.take("10.0.0.9", "dear4", 50);
    loop.run();
    EXPECT_EQ(loop.served, (std::vector<std::string>{"dear4", "cheap"}));
}

// Many addresses that ask for something cheap first, and then all for something dear, get no place ahead
// of a player who has been served before: an address that has cost nothing yet counts as the dearest, and
// its first request's cost comes on top.
TEST(TakingTurns, ACheapRequestFirstBuysNoPlaceInLine) {
    constexpr int kAddresses = 256;
    Loop loop;
    loop.take("10.0.0.1", "player", 1);
    loop.run();
    const auto address = [](int i) {
        return "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250);
    };
    for (int i = 0; i < kAddresses; ++i) loop.take(address(i), "cheap", 0.01);
    loop.run();
    for (int i = 0; i < kAddresses; ++i) loop.take(address(i), "dear", 30);
    loop.run(1);
    loop.served.clear();
    loop.take("10.0.0.1", "player", 1);
    loop.run();
    ASSERT_EQ(loop.served.size(), static_cast<std::size_t>(kAddresses));
    EXPECT_EQ(loop.served.front(), "player") << "after the one request in hand";
}

TEST(TakingTurns, WorkBesideTheLoopIsDoneByAddressInTurnAndFinishedOnTheLoop) {
    PureWorkers workers(1);
    std::promise<void> all_done;
    workers.onDone([&, count = std::size_t{0}](const std::string&) mutable {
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
    // What one client's work gives back may be finished in that client's turn.
    workers.finishDone("10.0.0.5");
    EXPECT_EQ(finished, std::vector<std::string>{"c1"});
    finished.clear();
    workers.finishDone();
    // After the one at .7, which has cost most, those that have not been served go first, by their coming.
    const std::vector<std::string> in_turn = {"a1", "b1", "c1", "a2", "a3"};
    EXPECT_EQ(done, in_turn);
    EXPECT_EQ(finished, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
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
