// Which connections the server takes. Each takes a file, of which a process has a limited number, and a
// client that opens connections and never finishes a request would otherwise hold them all. So an
// address may hold only so many connections besides its sockets, and when an address, or the server, has
// no room for a newcomer, the connection that has waited longest for a request gives way to it. Sockets
// stay open and each may hold what its subscriber is behind, so an address holds only so many of those
// too, whoever's they are, and the oldest closes for a newcomer: a player's latest tab is the one in use.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace apsis::server {

class Admission {
    struct Slot;

public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // A connection's place, given back when it is destroyed.
    class Pass {
    public:
        Pass(Pass&& other) noexcept = default;
        Pass& operator=(Pass&&) = delete;
        ~Pass();

        // While the connection waits for a request, from `since` on, a newcomer may need its place:
        // `give_way` then closes it, and its place is given back at once.
        void wait(std::function<void()> give_way, TimePoint since);
        void stopWaiting();
        // A socket that stays open: it no longer counts among its address's connections but among its
        // sockets, and `close` ends it when it is the oldest of too many.
        void stayOpen(std::function<void()> close);

    private:
        friend class Admission;
        explicit Pass(std::unique_ptr<Slot> slot) : slot_(std::move(slot)) {}

        std::unique_ptr<Slot> slot_;
    };

    struct Bounds {
        std::size_t per_address = 0;  // Connections besides sockets.
        std::size_t sockets_per_address = 0;
        std::size_t total = 0;
    };

    explicit Admission(const Bounds& bounds) : bounds_(bounds) {}
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    // Nothing when there is no room, even after the longest waiting connections have given way.
    std::optional<Pass> admit(const std::string& address);
    // Makes the connections that have waited since before `deadline` give way.
    void endWaitsBefore(TimePoint deadline);

private:
    struct Slot {
        Admission* admission;
        std::string address;
        bool counts_for_address = true;
        bool is_counted = true;
        std::function<void()> give_way;
        TimePoint waiting_since = {};
        std::optional<std::list<Slot*>::iterator> waiting;
        std::optional<std::list<Slot*>::iterator> socket;
    };

    // Makes a waiting connection give way: the longest waiting of that address, or of all.
    bool makeRoom(const std::string* address);
    void release(Slot& slot);
    void leaveAddress(Slot& slot);
    void openSocket(Slot& slot, std::function<void()> close);
    static void leaveQueue(Slot& slot);

    Bounds bounds_;
    std::size_t count_ = 0;
    std::map<std::string, std::size_t, std::less<>> by_address_;
    std::list<Slot*> waiting_;  // The longest waiting first.
    std::list<Slot*> sockets_;  // The oldest first.
};

}  // namespace apsis::server
