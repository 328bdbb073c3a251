// Payments of the mobile build: a purchase in the store, whose receipt goes to the billing API.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/ref.h"
#include "platform/store.h"

namespace apsis {

class StorePayments : public RefCounted {
public:
    // Starts the store's billing. `on_receipt` runs just before a receipt is sent.
    explicit StorePayments(std::function<void()> on_receipt);

    // Does nothing for a bank option whose product the store has not listed.
    void buy(int bank_id, const std::string& title);

private:
    void onMobileBillingInitResults(const StoreStatus& status);
    void onMobileBillingPurchaseResult(const StoreStatus& status, const std::optional<StoreReceipt>& receipt);
    void sendReceipt(const StoreReceipt& receipt) const;

    std::function<void()> on_receipt_;
    std::map<std::string, std::string> listed_titles_;
    std::string active_sku_;
    int active_bank_id_ = 0;
};

}  // namespace apsis
