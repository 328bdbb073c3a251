// What the sockets have been given to send and have not sent yet. A socket whose client reads nothing keeps
// all that its channels push, so each may fall only so far behind, and all of them together may hold only so
// much: past that, the sockets furthest behind are closed. A player who reads along is never far behind, so
// those are the ones that read least, whoever's and from wherever they are.
//
// A message pushed to many sockets is one text that they share, so what they hold together is each text
// that one of them has yet to send, counted once, and the place of each in the queue of each socket.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

namespace apsis::server {

// A socket that falls this far behind is closed. That is several times the longest message that the game
// pushes.
inline constexpr std::size_t kMaxSocketBacklogBytes = std::size_t{512} << 10;
// What all of them together may hold: as much as a few dozen sockets that are as far behind as one may be
// and share nothing.
inline constexpr std::size_t kMaxBacklogsBytes = 64 * kMaxSocketBacklogBytes;
// What a socket's queue takes for each message in it, besides the text.
inline constexpr std::size_t kBacklogEntryBytes = 32;

class Backlogs {
    struct Entry;

public:
    struct Bounds {
        std::size_t per_socket = 0;
        std::size_t total = 0;
    };

    // One socket's unsent messages, given back when it is destroyed or closed.
    class Backlog {
    public:
        Backlog(Backlog&&) noexcept = default;
        Backlog& operator=(Backlog&&) = delete;
        ~Backlog();

        // Counts a message given to the socket to send. False when the socket has been closed, by this or
        // before.
        bool add(std::size_t bytes);
        void sent(std::size_t bytes);
        // The socket has closed and let go of what it had not sent.
        void close();

    private:
        friend class Backlogs;
        explicit Backlog(std::unique_ptr<Entry> entry) : entry_(std::move(entry)) {}

        std::unique_ptr<Entry> entry_;
    };

    // `texts` says how many bytes of pushed texts the sockets keep, each counted once.
    Backlogs(const Bounds& bounds, std::function<std::size_t()> texts)
        : bounds_(bounds), texts_(std::move(texts)) {}
    Backlogs(const Backlogs&) = delete;
    Backlogs& operator=(const Backlogs&) = delete;

    // `close` ends the socket when it falls too far behind, or is the furthest when all hold too much. It
    // must let go of the texts that it keeps, but for the one that it may be writing.
    Backlog open(std::function<void()> close);

    std::size_t sockets() const { return by_bytes_.size(); }
    // The sum of what each socket is behind.
    std::size_t unsent() const { return unsent_; }
    // What they hold together: the texts, and the queues' entries.
    std::size_t held() const { return texts_() + entries_ * kBacklogEntryBytes; }

private:
    using Ranking = std::multimap<std::size_t, Entry*>;

    struct Entry {
        Backlogs* backlogs;
        std::function<void()> close;
        Ranking::iterator place;
        std::size_t messages = 0;
        bool is_open = true;
    };

    void change(Entry& entry, std::size_t bytes);
    void close(Entry& entry);

    Bounds bounds_;
    std::function<std::size_t()> texts_;
    std::size_t unsent_ = 0;
    std::size_t entries_ = 0;
    Ranking by_bytes_;  // The furthest behind last.
};

}  // namespace apsis::server
