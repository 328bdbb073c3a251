// What one batch of commands may cost, of the main API or of the real-time one. The server has one thread,
// so every other player waits while a batch is served: these bounds keep the heaviest batch that anyone can
// send to a small part of a second, and lie far above anything that the game itself sends.
#pragma once

#include <cstddef>

#include "base/value.h"

namespace apsis::server {

class World;

inline constexpr std::size_t kMaxBatchBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxBatchCommands = 100;
// Every command reads its records anew, the sender's among them.
inline constexpr std::size_t kMaxBatchReadBytes = std::size_t{3} << 20;
inline constexpr std::size_t kMaxBatchAnswerBytes = std::size_t{4} << 20;

// Holds a batch to its bounds on what its commands read and answer. A command that would go past one is
// refused and undone, and so is every command after it.
class BatchMeter {
public:
    explicit BatchMeter(World& world);
    ~BatchMeter();
    BatchMeter(const BatchMeter&) = delete;
    BatchMeter& operator=(const BatchMeter&) = delete;

    // Inside the command's transaction, so that a refusal undoes the command.
    void chargeAnswer(const Value& answer);

private:
    World& world_;
    std::size_t answer_bytes_ = 0;
};

}  // namespace apsis::server
