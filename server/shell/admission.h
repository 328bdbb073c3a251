// Which connections the server takes. Each takes a file, of which a process has a limited number, and a
// client that opens connections and never finishes a request would otherwise hold them all. So an
// address may hold only so many connections besides its sockets, and when an address, or the server, has
// no room for a newcomer, the connection that has waited longest for a request gives way to it.
#pragma once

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
    // A connection's place, given back when it is destroyed.
    class Pass {
    public:
        Pass(Pass&& other) noexcept = default;
        Pass& operator=(Pass&&) = delete;
        ~Pass();

        // While the connection waits for a request, a newcomer may need its place: `give_way` then closes
        // it, and its place is given back at once.
        void wait(std::function<void()> give_way);
        void stopWaiting();
        // A socket that stays open, and no longer counts against its address.
        void stayOpen();

    private:
        friend class Admission;
        explicit Pass(std::unique_ptr<Slot> slot) : slot_(std::move(slot)) {}

        std::unique_ptr<Slot> slot_;
    };

    Admission(std::size_t per_address, std::size_t total) : per_address_(per_address), total_(total) {}
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    // Nothing when there is no room, even after the longest waiting connections have given way.
    std::optional<Pass> admit(const std::string& address);

private:
    struct Slot {
        Admission* admission;
        std::string address;
        bool counts_for_address = true;
        bool is_counted = true;
        std::function<void()> give_way;
        std::optional<std::list<Slot*>::iterator> waiting;
    };

    // Makes a waiting connection give way: the longest waiting of that address, or of all.
    bool makeRoom(const std::string* address);
    void release(Slot& slot);
    void leaveAddress(Slot& slot);
    static void leaveQueue(Slot& slot);

    std::size_t per_address_;
    std::size_t total_;
    std::size_t count_ = 0;
    std::map<std::string, std::size_t, std::less<>> by_address_;
    std::list<Slot*> waiting_;  // The longest waiting first.
};

}  // namespace apsis::server
