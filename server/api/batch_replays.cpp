#include "server/api/batch_replays.h"

#include <algorithm>

#include "core/md5.h"
#include "server/refusal.h"
#include "server/world.h"

namespace apsis::server {
namespace {

Response refused(ErrorCode code, const char* reason) {
    return Response::json(Refusal(code, reason).toAnswer());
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
    if (batch.name.empty() || batch.name.size() > kMaxNameLength)
        return refused(ErrorCode::kMalformed, "bad payload_uniq");
    const Seen* seen = find(batch);
    if (!seen) return std::nullopt;
    if (seen->body_digest == zunMd5::hex_md5(body)) {
        if (seen->answer) return Response{.content_type = "application/json", .body = *seen->answer};
        return refused(ErrorCode::kRepeated, "the batch has run already");
    }
    // A new process may come up with a name that an old one used, but it has to log in first.
    if (isInSession(world, batch))
        return refused(ErrorCode::kRepeated, "another batch has run under this name");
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
