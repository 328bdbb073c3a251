/*
 * Asks for the time of the last balance change, takes the first one it gets as the baseline and
 * asks again after each interval until a later one shows up or the tries run out.
 */
#include "app/emulation/balance_watch.h"

#include "app/host/view_core.h"
#include "base/clock.h"
#include "core/functor.h"
#include "core/mixins.h"
#include "data/user.h"
#include "session/core.h"

namespace apsis {

void BalanceWatch::start(std::function<void()> when_ready) {
    when_ready_ = std::move(when_ready);
    ask();
    zunFunctor::delayCall(sec_interval_ * kMsPerSecond, [watch = Ref(this)] { watch->reportReady(); });
}

// Reached from both the timer and the first answer; the exchange empties the callback, so only the
// earlier one runs it.
void BalanceWatch::reportReady() {
    if (const std::function<void()> when_ready = std::exchange(when_ready_, {})) when_ready();
}

void BalanceWatch::ask() {
    const TUser* user = Core::getCurrentUser();
    if (!user || !ViewCore::instance()) return;
    ViewCore::instance()->iframe_datap->server_getUserLpts(
        user->ref_nick, [watch = Ref(this)](const Value& answer) { watch->onAnswer(answer); });
}

void BalanceWatch::onAnswer(const Value& answer) {
    zunMixins::WARN("ExeSetup: server_getUserLpts, max_tries=" + std::to_string(tries_left_), answer);
    reportReady();
    if (const std::optional<double> changed_at = answer["balance_change_ts"].optionalNumber()) {
        if (!user_balchange_ts_) user_balchange_ts_ = changed_at;
        if (*changed_at > *user_balchange_ts_) return on_outcome_(true);
    }
    // The first request is not counted as a try: with max_tries 2, the third fruitless answer
    // reports failure.
    if (tries_left_-- <= 0) return on_outcome_(false);
    zunFunctor::delayCall(sec_interval_ * kMsPerSecond, [watch = Ref(this)] { watch->ask(); });
}

}  // namespace apsis
