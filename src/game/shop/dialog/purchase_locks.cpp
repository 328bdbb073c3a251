/*
 * Keeps the current player's time locks and tap counts in one server property and turns them into
 * terms for an offer. noteTap writes both, secondsLeft reads the live record, and priceStep reads
 * a copy taken when it first needs one.
 */
#include "game/shop/dialog/purchase_locks.h"

#include "core/mixins.h"
#include "data/game_db.h"

namespace apsis {
namespace {

// A record of the locks' ends, by catalogue id, and of the taps sent, by "cnt" and the id.
constexpr char kProp[] = "cl_hlocks";
constexpr char kSnapshot[] = "__cl_hlocks2";

Value storedLocks() {
    const Value locks = GameDBv3::getUserSrvPropO(nullptr, kProp);
    return locks.asRecord();
}

std::string countKey(const TArtikul& artk) {
    return "cnt" + std::to_string(artk.artikul_id);
}

}  // namespace

int PurchaseLocks::secondsLeft(const TArtikul& artk) {
    return storedLocks()[artk.artikul_id].intOr(0) - GameDBv3::getUserServerTs();
}

std::optional<std::string> PurchaseLocks::priceStep(const TArtikul& artk) {
    if (artk.cl_plock.empty()) return std::nullopt;
    // Copied because noteTap changes the record in place, and those changes must not reach the
    // counts used for prices.
    if (zunMixins::SINGLETONS[kSnapshot].isNil())
        zunMixins::SINGLETONS.set(kSnapshot, storedLocks().shallowCopy());

    const int taps = zunMixins::SINGLETONS[kSnapshot][countKey(artk)].intOr(0);
    std::optional<std::string> profile;
    // The last step reached wins, so steps have to be listed by rising threshold: with steps at 1
    // and 5, 3 taps give the first step's profile and 0 taps give none.
    for (const Value& step : artk.cl_plock.items()) {
        if (step[1].toNumber() <= taps) profile = step[0].toText();
    }
    return profile;
}

void PurchaseLocks::noteTap(const TArtikul& artk) {
    if (artk.cl_plock.empty() && artk.cl_hlock <= 0) return;
    const Value locks = storedLocks();
    if (!artk.cl_plock.empty()) locks.set(countKey(artk), locks[countKey(artk)].intOr(0) + 1);
    if (artk.cl_hlock > 0) {
        locks.set(std::to_string(artk.artikul_id),
                  GameDBv3::getUserServerTs() + artk.cl_hlock * GameDBv3::TIMEOUT_HR2SEC);
    }
    GameDBv3::setUserSrvPropO(nullptr, kProp, locks);
}

}  // namespace apsis
