#include "server/shell/admission.h"

#include <algorithm>
#include <utility>

namespace apsis::server {

Admission::Pass::~Pass() {
    if (slot_) slot_->admission->release(*slot_);
}

void Admission::Pass::wait(std::function<void()> give_way) {
    if (!slot_->is_counted) return;
    stopWaiting();
    slot_->give_way = std::move(give_way);
    auto& queue = slot_->admission->waiting_;
    slot_->waiting = queue.insert(queue.end(), slot_.get());
}

void Admission::Pass::stopWaiting() {
    leaveQueue(*slot_);
}

void Admission::Pass::stayOpen() {
    stopWaiting();
    if (slot_->is_counted) slot_->admission->leaveAddress(*slot_);
}

std::optional<Admission::Pass> Admission::admit(const std::string& address) {
    const auto held = [&] {
        const auto found = by_address_.find(address);
        return found == by_address_.end() ? std::size_t{0} : found->second;
    };
    if (held() >= per_address_ && !makeRoom(&address)) return std::nullopt;
    if (count_ >= total_ && !makeRoom(nullptr)) return std::nullopt;
    ++count_;
    ++by_address_[address];
    return Pass(std::make_unique<Slot>(Slot{.admission = this, .address = address}));
}

bool Admission::makeRoom(const std::string* address) {
    const auto oldest = std::ranges::find_if(
        waiting_, [&](const Slot* slot) { return !address || slot->address == *address; });
    if (oldest == waiting_.end()) return false;
    Slot& slot = **oldest;
    const std::function<void()> give_way = std::move(slot.give_way);
    release(slot);
    give_way();
    return true;
}

void Admission::release(Slot& slot) {
    leaveQueue(slot);
    if (!std::exchange(slot.is_counted, false)) return;
    --count_;
    leaveAddress(slot);
}

void Admission::leaveAddress(Slot& slot) {
    if (!std::exchange(slot.counts_for_address, false)) return;
    if (const auto found = by_address_.find(slot.address); --found->second == 0) by_address_.erase(found);
}

void Admission::leaveQueue(Slot& slot) {
    if (slot.waiting) slot.admission->waiting_.erase(*std::exchange(slot.waiting, std::nullopt));
}

}  // namespace apsis::server
