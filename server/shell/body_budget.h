// How many bytes of request bodies the server holds at once. A body is kept whole until it has all come,
// which may take as long as a request may, so clients that send large bodies slowly from many connections
// would otherwise hold that much memory each. An address, and all of them together, hold only so much, and
// a newcomer's body makes the oldest bodies still coming give way: a real request comes in a moment.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace apsis::server {

class BodyBudget {
    struct Holding;

public:
    struct Bounds {
        std::size_t per_address = 0;
        std::size_t total = 0;
    };

    // The bytes of one body, given back when it is destroyed or has all come.
    class Share {
    public:
        Share(Share&&) noexcept = default;
        Share& operator=(Share&& other) noexcept;
        ~Share();

        void giveBack();

    private:
        friend class BodyBudget;
        explicit Share(std::unique_ptr<Holding> holding) : holding_(std::move(holding)) {}

        std::unique_ptr<Holding> holding_;
    };

    explicit BodyBudget(const Bounds& bounds) : bounds_(bounds) {}
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // Room for `bytes`, for which the oldest bodies of that address, and then of all, may have to give way:
    // `give_way` ends this one's connection when its turn comes. Bytes beyond an address's bound are
    // refused.
    std::optional<Share> hold(const std::string& address, std::size_t bytes, std::function<void()> give_way);

    std::size_t heldBy(const std::string& address) const;
    std::size_t held() const { return total_; }

private:
    struct Holding {
        BodyBudget* budget;
        std::string address;
        std::size_t bytes;
        std::function<void()> give_way;
        std::list<Holding*>::iterator place;
    };

    // Makes the oldest body of that address, or of all, give way.
    bool makeRoom(const std::string* address);
    void release(Holding& holding);

    Bounds bounds_;
    std::size_t total_ = 0;
    std::map<std::string, std::size_t, std::less<>> by_address_;
    std::list<Holding*> holdings_;  // The oldest first.
};

}  // namespace apsis::server
