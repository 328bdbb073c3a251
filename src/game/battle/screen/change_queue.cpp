#include "game/battle/screen/change_queue.h"

#include <algorithm>

#include "base/number.h"

namespace apsis {
namespace {

// No turn takes this long, and a mark beyond it would hold up the rest of the battle.
constexpr double kLatestMarkMs = 60'000;

}  // namespace

std::vector<ChangeQueue::Replacement> ChangeQueue::receive(const Value::List& items, std::int64_t now_ms,
                                                           double replay_speed) {
    pending_.insert(pending_.end(), items.begin(), items.end());
    if (std::none_of(items.begin(), items.end(), isTurnEnd)) return {};

    std::vector<Replacement> replacements;
    const std::size_t first = timed_.size();
    int offset_ms = 0;
    int step_ms = 0;
    double simulated_ms = 0;
    for (const Value& item : std::exchange(pending_, {})) {
        if (!item["replace_id"].isNil()) {
            replacements.push_back({item["replace_id"].textOr(), item["replace_with"].textOr()});
        } else if (!item["tick"].isNil()) {
            offset_ms = toInt(std::clamp(replay_speed * item["tick"].numberOr(0), 0.0, kLatestMarkMs));
            simulated_ms = item["tick2"].numberOr(0);
            if (step_ms == 0) step_ms = offset_ms;
        } else {
            item.set("simreal_ms", simulated_ms);
            timed_.push_back({item, now_ms + offset_ms, 0});
        }
    }
    for (std::size_t i = first; i < timed_.size(); ++i) timed_[i].step_ms = step_ms;
    filled_size_ = std::max<std::size_t>(timed_.size(), 1);
    return replacements;
}

std::optional<Value> ChangeQueue::takeDue(std::int64_t now_ms) {
    if (timed_.empty() || timed_.front().time_ms > now_ms) return std::nullopt;
    const Timed next = std::move(timed_.front());
    timed_.pop_front();
    step_ms_ = next.step_ms;
    return next.item;
}

}  // namespace apsis
