/*
 * Carries messages between two processes as raw bytes over a stream socket. Posted messages gather
 * in a buffer, and passing the turn adds the turn message and sends them all. The receiver reads
 * the fields back in the same order and widths, so post and receive must change together.
 */
#include "support/driver/process_link.h"

#include <sys/socket.h>
#include <unistd.h>

#include <string_view>
#include <utility>

namespace apsis {
namespace {

// Copies the bytes as they lie in memory, so it suits only plain values. On 64-bit Linux a message
// with the one text "ab" takes 4 + 8 + 8 + 8 + 2 = 30 bytes.
template <class Plain>
void append(std::string& bytes, Plain value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

void ProcessLink::post(const LinkMessage& message) {
    append(outbox_, message.kind);
    append(outbox_, message.number);
    append(outbox_, message.texts.size());
    for (const std::string& text : message.texts) {
        append(outbox_, text.size());
        outbox_ += text;
    }
}

void ProcessLink::passTurn() {
    post({LinkMessage::Kind::kTurn});
    const std::string bytes = std::exchange(outbox_, {});
    for (std::string_view rest = bytes; !rest.empty();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
        // into an error, where SIGPIPE would end the process.
        const ssize_t sent = send(descriptor_, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::optional<LinkMessage> ProcessLink::receive() {
    LinkMessage message;
    const auto readPlain = [this](auto& value) { return read(&value, sizeof value); };
    std::size_t size = 0;
    if (!readPlain(message.kind) || !readPlain(message.number) || !readPlain(size)) return std::nullopt;
    message.texts.resize(size);
    for (std::string& text : message.texts) {
        if (!readPlain(size)) return std::nullopt;
        text.resize(size);
        if (!read(text.data(), size)) return std::nullopt;
    }
    return message;
}

void ProcessLink::close() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

// MSG_WAITALL waits for the full count, so a shorter result means the other end has closed or
// failed.
bool ProcessLink::read(void* bytes, std::size_t count) {
    return count == 0 || recv(descriptor_, bytes, count, MSG_WAITALL) == static_cast<ssize_t>(count);
}

}  // namespace apsis
