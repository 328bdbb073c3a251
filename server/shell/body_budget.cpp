/*
 * Charges bytes to an address and to a total, and lists the holdings in order of arrival. When new
 * bytes do not fit, older holdings are released until they do. A Share owns its Holding while the
 * list keeps a raw pointer to it, so release must come before destruction.
 */
#include "server/shell/body_budget.h"

#include <algorithm>
#include <utility>

#include "server/shell/oldest_first.h"

namespace apsis::server {

BodyBudget::Share& BodyBudget::Share::operator=(Share&& other) noexcept {
    // Without this, the move would destroy the old Holding while the list still points at it.
    giveBack();
    holding_ = std::move(other.holding_);
    return *this;
}

BodyBudget::Share::~Share() {
    giveBack();
}

void BodyBudget::Share::giveBack() {
    if (const std::unique_ptr<Holding> holding = std::move(holding_)) holding->budget->release(*holding);
}

std::optional<BodyBudget::Share> BodyBudget::hold(const std::string& address, std::size_t bytes,
                                                  std::function<void()> give_way) {
    if (bytes > bounds_.per_address || bytes > bounds_.total) return std::nullopt;
    // With a bound of 100 and holdings of 60 and then 30, a newcomer of 50 releases the 60, which
    // leaves 30 + 50 = 80.
    while (heldBy(address) + bytes > bounds_.per_address && makeRoom(&address)) {
    }
    while (total_ + bytes > bounds_.total && makeRoom(nullptr)) {
    }
    total_ += bytes;
    by_address_[address] += bytes;
    auto holding = std::make_unique<Holding>(
        Holding{.budget = this, .address = address, .bytes = bytes, .give_way = std::move(give_way)});
    holding->place = holdings_.insert(holdings_.end(), holding.get());
    return Share(std::move(holding));
}

std::size_t BodyBudget::heldBy(const std::string& address) const {
    const auto found = by_address_.find(address);
    return found == by_address_.end() ? 0 : found->second;
}

bool BodyBudget::makeRoom(const std::string* address) {
    return releaseOldest(holdings_, address, [this](Holding& oldest) { release(oldest); });
}

void BodyBudget::release(Holding& holding) {
    // A holding that has made room was released already, and its Share still comes here later.
    if (holding.place == holdings_.end()) return;
    holdings_.erase(std::exchange(holding.place, holdings_.end()));
    total_ -= holding.bytes;
    if (const auto found = by_address_.find(holding.address); (found->second -= holding.bytes) == 0)
        by_address_.erase(found);
    holding.bytes = 0;
}

}  // namespace apsis::server
