// Payments of the mobile build: a purchase in the store, whose receipt goes to the billing API.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/value.h"
#include "platform/store.h"

namespace apsis {

class StorePayments : public RefCounted {
public:
    // Hears of each receipt, and says when to send it.
    using ReceiptHandler = std::function<void(std::function<void()> send_receipt)>;

    // Starts the store's billing.
    explicit StorePayments(ReceiptHandler on_receipt);

    // Does nothing for a bank option whose product the store has not listed.
    void buy(int bank_id, const std::string& title);

private:
    void onMobileBillingInitResults(const StoreStatus& status);
    void onMobileBillingPurchaseResult(const StoreStatus& status, const std::optional<StoreReceipt>& receipt);
    Value receiptFields(const StoreReceipt& receipt) const;

    ReceiptHandler on_receipt_;
    std::map<std::string, std::string> listed_titles_;
    std::string active_sku_;
    int active_bank_id_ = 0;
};

}  // namespace apsis
