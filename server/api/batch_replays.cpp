#include "server/api/batch_replays.h"

#include <algorithm>
#include <charconv>

#include "core/md5.h"
#include "server/refusal.h"
#include "server/world.h"

namespace apsis::server {
namespace {

Response refused(ErrorCode code, const char* reason) {
    return Response::json(Refusal(code, reason).toAnswer());
}

constexpr std::size_t kMaxNumberDigits = 18;

// The number after the name's last "_", as the game counts its batches; nullopt for any other name.
std::optional<std::uint64_t> numberOf(std::string_view name) {
    const std::string_view digits = name.substr(name.rfind('_') + 1);
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    const bool is_whole = error == std::errc() && end == digits.data() + digits.size();
    if (!is_whole || digits.size() > kMaxNumberDigits || name.find('_') == std::string_view::npos)
        return std::nullopt;
    return number;
}

bool isInSession(World& world, const BatchName& batch) {
    bool is_current = false;
    world.transact([&] {
        const Player* player = world.players.find(batch.uid);
        is_current = player && player->session_digest == zunMd5::hex_md5(batch.session);
    });
    return is_current;
}

}  // namespace

std::optional<Response> BatchReplays::answerInstead(World& world, const BatchName& batch,
                                                    const std::string& body) const {
    const std::optional<std::uint64_t> number = numberOf(batch.name);
    if (!number || batch.name.size() > kMaxNameLength)
        return refused(ErrorCode::kMalformed, "bad payload_uniq");
    const Seen* seen = find(batch);
    if (seen && seen->body_digest == zunMd5::hex_md5(body)) {
        if (seen->answer) return Response{.content_type = "application/json", .body = *seen->answer};
        return refused(ErrorCode::kRepeated, "the batch has run already");
    }
    // A new process may come up with a name or a number that an old one used, but it has to log in first,
    // and what it sends before that can do no more than log in.
    if (!seen && !isSpent(batch, *number)) return std::nullopt;
    if (isInSession(world, batch))
        return refused(ErrorCode::kRepeated, seen ? "another batch has run under this name"
                                                  : "the session has run this number, or too many after it");
    return std::nullopt;
}

void BatchReplays::remember(const BatchName& batch, const std::string& body, const Response& answer) {
    auto [player, is_new] = seen_.try_emplace(batch.uid);
    if (is_new) {
        players_.push_back(batch.uid);
        if (players_.size() > kRememberedPlayers) {
            seen_.erase(players_.front());
            players_.pop_front();
        }
    }
    std::deque<Seen>& batches = player->second;
    std::erase_if(batches, [&](const Seen& seen) { return seen.name == batch.name; });
    batches.push_back({
        .session_digest = zunMd5::hex_md5(batch.session),
        .name = batch.name,
        .body_digest = zunMd5::hex_md5(body),
        .answer = answer.body.size() <= kMaxKeptAnswerBytes ? std::optional(answer.body) : std::nullopt,
    });
    if (batches.size() > kRememberedPerPlayer) batches.pop_front();

    Order& order = order_[batch.uid];
    const std::string session_digest = zunMd5::hex_md5(batch.session);
    const std::uint64_t number = numberOf(batch.name).value_or(0);
    // What came before the first batch that is known to have run is taken for spent: it belongs to another
    // session, or ran before the server started.
    if (order.session_digest != session_digest) {
        order = {.session_digest = session_digest, .highest = number, .ran = ~std::uint64_t{0}};
    }
    order.mark(number);
}

bool BatchReplays::isSpent(const BatchName& batch, std::uint64_t number) const {
    const auto order = order_.find(batch.uid);
    return order != order_.end() && order->second.session_digest == zunMd5::hex_md5(batch.session) &&
           order->second.isSpent(number);
}

void BatchReplays::Order::mark(std::uint64_t number) {
    if (number > highest) {
        const std::uint64_t step = number - highest;
        ran = step < kWindow ? ran << step : 0;
        highest = number;
    }
    if (highest - number < kWindow) ran |= std::uint64_t{1} << (highest - number);
}

bool BatchReplays::Order::isSpent(std::uint64_t number) const {
    if (number > highest) return false;
    return highest - number >= kWindow || (ran >> (highest - number) & 1) != 0;
}

const BatchReplays::Seen* BatchReplays::find(const BatchName& batch) const {
    const auto player = seen_.find(batch.uid);
    if (player == seen_.end()) return nullptr;
    const std::string session_digest = zunMd5::hex_md5(batch.session);
    for (const Seen& seen : player->second) {
        if (seen.name == batch.name && seen.session_digest == session_digest) return &seen;
    }
    return nullptr;
}

}  // namespace apsis::server
