/*
 * Tells a batch that may run from a repeat, by the recent answers in memory and by the numbers
 * kept with the player's record. answerInstead comes before a batch runs, and nullopt lets it run;
 * remember then stores its answer. The list owns the entries and by_player_ holds iterators into
 * it, so an entry may leave only through forget, which keeps the list, the index and the byte
 * count in step.
 */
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

// Whether the player's current session is the batch's and has run its number.
bool isSpent(World& world, const BatchName& batch, std::uint64_t number) {
    bool is_spent = false;
    world.transact([&] {
        const BatchState& batches = world.players.batchesOf(batch.uid);
        is_spent = batches.session_digest == zunMd5::hex_md5(batch.session) && batches.window.isSpent(number);
    });
    return is_spent;
}

}  // namespace

std::optional<std::uint64_t> batchNumber(std::string_view name) {
    // Without a "_", rfind gives npos, and npos + 1 wraps to 0: the whole name would be read as
    // digits, so the find below turns it away. "ab_7_12" gives 12, while "ab_" and "ab_1x" give
    // nullopt.
    const std::string_view digits = name.substr(name.rfind('_') + 1);
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    const bool is_whole = error == std::errc() && end == digits.data() + digits.size();
    if (!is_whole || digits.size() > kMaxNumberDigits || name.find('_') == std::string_view::npos)
        return std::nullopt;
    return number;
}

std::optional<Response> BatchReplays::answerInstead(World& world, const BatchName& batch,
                                                    const std::string& body) {
    const std::optional<std::uint64_t> number = batchNumber(batch.name);
    if (!number || batch.name.size() > kMaxNameLength)
        return refused(ErrorCode::kMalformed, "bad payload_uniq");
    forgetOld(world);
    const auto found = find(batch);
    const Seen* seen = found == seen_.end() ? nullptr : &*found;
    // This has to come before isSpent: a batch that has run has spent its number, so its honest
    // repeat would be refused there instead of getting the first answer.
    if (seen && seen->body_digest == zunMd5::hex_md5(body)) {
        if (seen->answer) return Response{.content_type = "application/json", .body = *seen->answer};
        return refused(ErrorCode::kRepeated, "the batch has run already");
    }
    // A new process may come up with a name or a number that an old one used, but it has to log in first,
    // and what it sends before that can do no more than log in.
    if (isSpent(world, batch, *number)) {
        return refused(ErrorCode::kRepeated, seen ? "another batch has run under this name"
                                                  : "the session has run this number, or too many after it");
    }
    return std::nullopt;
}

void BatchReplays::remember(const World& world, const BatchName& batch, const std::string& body,
                            const Response& answer) {
    // An entry of the same name goes first, or find would keep returning the older one. The player
    // is looked up only afterwards, because forget may erase that player's place in the index.
    if (const Position same = find(batch); same != seen_.end()) forget(same);
    if (const auto player = by_player_.find(batch.uid);
        player != by_player_.end() && player->second.size() >= kRememberedPerPlayer) {
        forget(player->second.front());
    }

    const Position seen = seen_.insert(
        seen_.end(),
        {
            .uid = batch.uid,
            .session_digest = zunMd5::hex_md5(batch.session),
            .name = batch.name,
            .body_digest = zunMd5::hex_md5(body),
            .answer = answer.body.size() <= kMaxKeptAnswerBytes ? std::optional(answer.body) : std::nullopt,
            .at_ms = world.tickMs(),
        });
    by_player_[batch.uid].push_back(seen);
    bytes_ += seen->bytes();
    while (seen_.size() > kRemembered || bytes_ > kMaxRememberedBytes) forget(seen_.begin());
}

void BatchReplays::forgetOld(const World& world) {
    while (!seen_.empty() && world.tickMs() - seen_.front().at_ms > kRememberedMs) forget(seen_.begin());
}

std::size_t BatchReplays::Seen::bytes() const {
    return sizeof(Seen) + uid.size() + session_digest.size() + name.size() + body_digest.size() +
           (answer ? answer->size() : 0);
}

BatchReplays::Position BatchReplays::find(const BatchName& batch) {
    const auto player = by_player_.find(batch.uid);
    if (player == by_player_.end()) return seen_.end();
    const std::string session_digest = zunMd5::hex_md5(batch.session);
    for (const Position seen : player->second) {
        if (seen->name == batch.name && seen->session_digest == session_digest) return seen;
    }
    return seen_.end();
}

void BatchReplays::forget(Position seen) {
    const auto player = by_player_.find(seen->uid);
    std::erase(player->second, seen);
    if (player->second.empty()) by_player_.erase(player);
    // The size is read from the entry, so this must precede the erase. Entries do not change once
    // inserted, so exactly what remember added is taken off.
    bytes_ -= seen->bytes();
    seen_.erase(seen);
}

}  // namespace apsis::server
