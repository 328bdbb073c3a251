#include "game/battle/screen/change_queue.h"

#include <algorithm>

#include "base/number.h"

namespace apsis {
namespace {

// No turn takes this long. A mark beyond it would hold the rest of the battle back, with the player unable
// to aim and the server's updates still coming, so that nothing would ever end the wait.
constexpr double kLatestMarkMs = 60'000;

}  // namespace

std::vector<ChangeQueue::Replacement> ChangeQueue::receive(const Value::List& items, std::int64_t now_ms,
                                                           double replay_speed) {
    pending_.insert(pending_.end(), items.begin(), items.end());
    if (std::none_of(items.begin(), items.end(), isTurnEnd)) return {};

    std::vector<Replacement> replacements;
    std::int64_t due_ms = now_ms;
    double simulated_ms = 0;
    for (const Value& item : std::exchange(pending_, {})) {
        if (!item["replace_id"].isNil()) {
            replacements.push_back({item["replace_id"].textOr(), item["replace_with"].textOr()});
            timed_.push_back({item, Kind::kReplacement});
        } else if (!item["tick"].isNil()) {
            const int step_ms =
                toInt(std::clamp(replay_speed * item["tick"].numberOr(0), 0.0, kLatestMarkMs));
            due_ms = now_ms + step_ms;
            simulated_ms = item["tick2"].numberOr(0);
            if (actual_median_ms_ == 0) actual_median_ms_ = step_ms;
            timed_.push_back({item, Kind::kMark});
        } else {
            item.set("simreal_ms", simulated_ms);
            timed_.push_back({item, Kind::kReplayed, due_ms});
        }
    }
    changeset_2animate_maxl_ = std::max<std::size_t>(timed_.size(), 1);
    return replacements;
}

std::optional<Value> ChangeQueue::takeDue(std::int64_t now_ms) {
    while (!timed_.empty() && timed_.front().kind != Kind::kReplayed) timed_.pop_front();
    if (timed_.empty() || timed_.front().time_ms > now_ms) return std::nullopt;
    const Value next = timed_.front().item;
    timed_.pop_front();
    return next;
}

}  // namespace apsis
