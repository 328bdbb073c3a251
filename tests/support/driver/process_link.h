// What the processes of two clients say to each other. Only the one whose turn it is writes, so neither can
// block the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace apsis {

struct LinkMessage {
    enum class Kind {
        kTurn,    // either way: one tick is yours
        kClosed,  // either way: the socket has ended
        kPlay,    // to the guest: the number is the address of the steps
        kAnswer,  // to the guest: {status, body}
        kPush,    // to the guest: {text}
        kLine,    // to the guest: the number is 0 while it is cut off from the server
        kGet,     // to the host: {target, host, body, content type}
        kPost,    // to the host: likewise
        kOpen,    // to the host: {target, host}
        kPlayed,  // to the host: the number is 1 if the test has failed there
    };

    Kind kind = Kind::kTurn;
    std::uint64_t number = 0;  // of the request or the socket
    std::vector<std::string> texts = {};
};

class ProcessLink {
public:
    // Takes over one end of a stream socket.
    explicit ProcessLink(int descriptor) : descriptor_(descriptor) {}
    ProcessLink(const ProcessLink&) = delete;
    ProcessLink& operator=(const ProcessLink&) = delete;
    ~ProcessLink() { close(); }

    // Keeps the message until the turn is passed.
    void post(const LinkMessage& message);
    void passTurn();
    // Waits. Gives nothing once the other end has gone.
    std::optional<LinkMessage> receive();
    void close();

private:
    bool read(void* bytes, std::size_t count);

    int descriptor_;
    std::string outbox_;
};

}  // namespace apsis
