/*
 * Batch numbers are marked in a sliding window of 64 bits and looked up there, and the window goes
 * to the store as text within the JSON of the batch state. Stored text that does not parse gives
 * default values instead of an error.
 */
#include "server/store/batch_state.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "base/json.h"

namespace apsis::server {

// Every bit is set, so the login's number and all below it count as spent.
BatchWindow BatchWindow::startingAt(std::uint64_t login) {
    return {.highest = login, .ran = ~std::uint64_t{0}};
}

void BatchWindow::mark(std::uint64_t number) {
    if (number > highest) {
        const std::uint64_t step = number - highest;
        // A shift by 64 or more is undefined, so so long a jump clears the bits. With 10 highest
        // and only its bit set, marking 12 gives binary 100, then 101: 12 and 10 have run, 11 has
        // not.
        ran = step < kWidth ? ran << step : 0;
        highest = number;
    }
    // A number older than the window sets no bit, as isSpent() refuses it anyway.
    if (highest - number < kWidth) ran |= std::uint64_t{1} << (highest - number);
}

bool BatchWindow::isSpent(std::uint64_t number) const {
    if (number > highest) return false;
    return highest - number >= kWidth || (ran >> (highest - number) & 1) != 0;
}

std::string BatchWindow::toStored() const {
    return fmt::format("{}:{:x}", highest, ran);
}

// A player from before windows were kept has none: nothing of its session is known to have run.
BatchWindow BatchWindow::fromStored(std::string_view stored) {
    const std::size_t colon = stored.find(':');
    if (colon == std::string_view::npos) return {};
    BatchWindow window;
    const auto highest = std::from_chars(stored.data(), stored.data() + colon, window.highest);
    const auto ran =
        std::from_chars(stored.data() + colon + 1, stored.data() + stored.size(), window.ran, 16);
    if (highest.ec != std::errc() || ran.ec != std::errc()) return {};
    return window;
}

std::string BatchState::toStored() const {
    return toJson(Value::record({
        {"session_digest", session_digest},
        {"window", window.toStored()},
        {"fence", static_cast<int>(fence)},
    }));
}

BatchState BatchState::fromStored(std::string_view stored) {
    const Value record = tryParseJson(stored).value_or(Value());
    // A fence out of range becomes the nearest state: 7 reads as broken, -1 as closed.
    return {
        .session_digest = record["session_digest"].textOr(),
        .window = BatchWindow::fromStored(record["window"].textOr()),
        .fence = std::clamp(static_cast<Fence>(record["fence"].intOr(0)), Fence::kClosed, Fence::kBroken),
    };
}

}  // namespace apsis::server
