// What the host asks of the game's features, and tells them. Each feature's wiring fills its own.
#pragma once

#include <optional>
#include <string>

#include "base/value.h"
#include "core/hook.h"

namespace apsis {

class TUser;

struct HostHooks {
    // Battles: pushes of the real-time server, and the answers that are treated like them.
    Hook<void(const Value& message)> onRealTimeMessage;
    Hook<int(TUser* user, int period_sec)> getKillsPerPeriod;

    // What the presence record says the player is doing and flying.
    Hook<bool()> isScreenplayOpenOrLoading;
    Hook<std::optional<int>()> locationOfPendingLookup;
    Hook<int()> selectedCapsuleId;
    Hook<int(TUser* user)> camouflageId;

    // Chat: the answer to a presence request, and the request to make the first one.
    Hook<void(const Value& answer)> onServerUsers;
    Hook<void()> pushPresence;

    // Sharing: the id of the event last offered for a post, which this clears, and the item reference
    // of the bonus for a post, which this counts. Either may be empty.
    Hook<std::string()> takeLastSharedEvent;
    Hook<std::string()> takeShareBonus;

    // The bank, with the option that was being paid for.
    Hook<void(const Value& option)> onBankPaymentSuccess;
    Hook<void(const Value& option)> onBankPaymentError;
};

inline HostHooks& hostHooks() {
    static HostHooks hooks;
    return hooks;
}

}  // namespace apsis
