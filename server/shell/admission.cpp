/*
 * Counts connections in all and by address, and ends old ones to let new ones in. A `Pass` owns
 * its `Slot`, while the two lists hold bare pointers to it, so a slot has to leave both before it
 * is destroyed; `release` sees to that. It may run twice for one slot, when the connection gives
 * way and again when its pass is destroyed, and the slot's flags make the second do nothing.
 */
#include "server/shell/admission.h"

#include <algorithm>
#include <utility>

#include "server/shell/oldest_first.h"

namespace apsis::server {

Admission::Pass::~Pass() {
    if (slot_) slot_->admission->release(*slot_);
}

void Admission::Pass::wait(std::function<void()> give_way, TimePoint since) {
    if (!slot_->is_counted) return;
    stopWaiting();
    slot_->give_way = std::move(give_way);
    slot_->waiting_since = since;
    auto& queue = slot_->admission->waiting_;
    // Adding at the end keeps the queue in order only as long as `since` does not go back from one
    // call to the next.
    slot_->waiting = queue.insert(queue.end(), slot_.get());
}

void Admission::Pass::stopWaiting() {
    leaveQueue(*slot_);
}

void Admission::Pass::stayOpen(std::function<void()> close) {
    stopWaiting();
    if (!slot_->is_counted) return;
    // `count_` is left as it is: a socket still takes one of the total.
    slot_->admission->leaveAddress(*slot_);
    slot_->admission->openSocket(*slot_, std::move(close));
}

std::optional<Admission::Pass> Admission::admit(const std::string& address) {
    const auto held = [&] {
        const auto found = by_address_.find(address);
        return found == by_address_.end() ? std::size_t{0} : found->second;
    };
    if (held() >= bounds_.per_address && !makeRoom(&address)) return std::nullopt;
    if (count_ >= bounds_.total && !makeRoom(nullptr)) return std::nullopt;
    ++count_;
    ++by_address_[address];
    return Pass(std::make_unique<Slot>(Slot{.admission = this, .address = address}));
}

// The queue is in the order of the waits' beginnings.
void Admission::endWaitsBefore(TimePoint deadline) {
    while (!waiting_.empty() && waiting_.front()->waiting_since < deadline) makeRoom(nullptr);
}

bool Admission::makeRoom(const std::string* address) {
    return releaseOldest(waiting_, address, [this](Slot& oldest) { release(oldest); });
}

void Admission::openSocket(Slot& slot, std::function<void()> close) {
    const auto is_neighbour = [&](const Slot* each) { return each->address == slot.address; };
    const auto oldest = std::ranges::find_if(sockets_, is_neighbour);
    if (oldest != sockets_.end() && static_cast<std::size_t>(std::ranges::count_if(sockets_, is_neighbour)) >=
                                        bounds_.sockets_per_address) {
        // Moved out because closing may destroy the pass, and the slot and function with it.
        // Released first, the slot then has nothing left to give back.
        const std::function<void()> close_oldest = std::move((*oldest)->give_way);
        release(**oldest);
        close_oldest();
    }
    slot.give_way = std::move(close);
    slot.socket = sockets_.insert(sockets_.end(), &slot);
}

void Admission::release(Slot& slot) {
    leaveQueue(slot);
    if (slot.socket) sockets_.erase(*std::exchange(slot.socket, std::nullopt));
    if (!std::exchange(slot.is_counted, false)) return;
    --count_;
    leaveAddress(slot);
}

void Admission::leaveAddress(Slot& slot) {
    if (!std::exchange(slot.counts_for_address, false)) return;
    // An address is erased with its last counted connection, or the map would keep growing.
    if (const auto found = by_address_.find(slot.address); --found->second == 0) by_address_.erase(found);
}

void Admission::leaveQueue(Slot& slot) {
    if (slot.waiting) slot.admission->waiting_.erase(*std::exchange(slot.waiting, std::nullopt));
}

}  // namespace apsis::server
