// A store that sells every product at once and for nothing, so that the mobile setting's payments can
// run on any machine against the local server. It signs its receipts as a store does, with a test key.
#pragma once

#include <functional>

#include "platform/delivery_queue.h"
#include "platform/store.h"

namespace apsis {

class StandInStore : public StoreBilling {
public:
    // What the store and its customer do next.
    struct Behaviour {
        bool available = true;
        bool debug_mode = false;
        bool purchases_abandoned = false;
        // Gives the signature of a receipt's text; without it receipts go unsigned.
        std::function<std::string(const std::string&)> sign = {};
    };

    explicit StandInStore(DeliveryQueue& queue) : queue_(queue) {}

    void start(const std::string& public_key, const std::vector<std::string>& product_ids,
               StartHandler on_started) override;
    const std::vector<StoreProduct>& products() const override { return products_; }
    bool isDebugMode() const override { return behaviour.debug_mode; }
    void buyConsumable(const std::string& product_id, const std::string& title,
                       PurchaseHandler on_result) override;

    Behaviour behaviour;

private:
    StoreStatus judgePurchase(const std::string& product_id) const;
    StoreReceipt issueReceipt(const std::string& product_id, const std::string& title);

    DeliveryQueue& queue_;
    std::vector<StoreProduct> products_;
    int orders_ = 0;
};

}  // namespace apsis
