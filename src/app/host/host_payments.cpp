/*
 * Starts a payment on the hosting page and remembers its option, since the page's later success or
 * failure comes back without one. A success is counted in the statistics and then announced to the
 * bank after a user update; a failure is announced directly.
 */
#include "app/host/host_payments.h"

#include <fmt/format.h>

#include "app/host/hooks.h"
#include "audio/host_specials.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/mixins.h"
#include "data/user.h"
#include "net/data_provider_iframe.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr int kShortestTitle = 4;

// Each host has a currency of its own; the last price that is given counts.
double amountOf(const Value& option) {
    double amount = 0;
    for (const char* key : {"host_price", "sms_price", "voices", "ok_price", "mailik_price"}) {
        // A missing key keeps the amount found so far: host_price 10 with voices 3 gives 3, and
        // host_price 10 alone gives 10.
        amount = option[key].numberOr(amount);
    }
    return amount;
}

}  // namespace

void HostPayments::start(DataProvider_IFrame& page, const Value& option) {
    zunHostSpecials::fullscreenToggle(-1);
    last_purchase_option_ = option;
    const double amount = amountOf(option);
    // An option without a positive price does not reach the page.
    if (amount <= 0) return;
    const std::string short_title = option["text_sh"].textOr();
    option.set("price_final", amount);
    page.js_api_makePayment(option["bank_srvid"].toInt(),
                            length16(short_title) < kShortestTitle ? option["text"].textOr() : short_title,
                            amount);
}

void HostPayments::handlePurchase_ok() const {
    const Value option = last_purchase_option_;
    const TUser* user = Core::getCurrentUser();
    // Nil means that no payment has been started, so there is nothing to book.
    if (option.isNil() || !user) return;
    zunMixins::STAT_HIT(
        {.abtest = "payment_done" + option["bank_srvid"].textOr("def"),
         .page = fmt::format("{}sum{}/{}", zunConfigs::GA_PATHS.PAYMENTS, option["price_final"].toInt(),
                             user->stat_referrer.empty() ? "???" : user->stat_referrer)});
    // The lambda holds its own copy, so a payment started before the update is answered does not
    // replace the option reported here.
    Core::requestUserUpdates([option](TUser*) { hostHooks().onBankPaymentSuccess(option); });
}

void HostPayments::handlePurchase_notok() const {
    Core::abtestStatHit("payment_fail");
    hostHooks().onBankPaymentError(last_purchase_option_);
}

}  // namespace apsis
