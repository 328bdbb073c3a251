/*
 * Plays the part of a store by following `behaviour`: `start` fills the product list, and a
 * purchase is judged against that list before a receipt is issued. Outcomes are settled during the
 * call and only the handlers wait in the queue, so changing `behaviour` afterwards does not alter
 * a result already queued.
 */
#include "platform/stand_in_store.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/clock.h"

namespace apsis {

void StandInStore::start(const std::string& /*public_key*/, const std::vector<std::string>& product_ids,
                         StartHandler on_started) {
    // A second start replaces the list, and an unavailable store leaves it empty.
    products_.clear();
    StoreStatus status{false, "the store is not available"};
    if (behaviour.available) {
        for (const std::string& id : product_ids) {
            // The title is what follows the last point: "game.coins.small" gives "small". Without
            // a point, `npos + 1` wraps to 0 and the whole id is used.
            products_.push_back({id, id.substr(id.rfind('.') + 1), "A stand-in product", "0", "RUB"});
        }
        status = {true, "the store is ready"};
    }
    queue_.post([on_started = std::move(on_started), status] { on_started(status); });
}

void StandInStore::buyConsumable(const std::string& product_id, const std::string& title,
                                 PurchaseHandler on_result) {
    const StoreStatus status = judgePurchase(product_id);
    const auto receipt = status.ok ? std::optional(issueReceipt(product_id, title)) : std::nullopt;
    queue_.post([on_result = std::move(on_result), status, receipt] { on_result(status, receipt); });
}

StoreStatus StandInStore::judgePurchase(const std::string& product_id) const {
    const bool listed = std::any_of(products_.begin(), products_.end(),
                                    [&](const StoreProduct& product) { return product.id == product_id; });
    // The test product needs no listing, but only in debug mode.
    if (!listed && !(isDebugMode() && product_id == kTestProduct)) return {false, "no such product"};
    if (behaviour.purchases_abandoned) return {false, "the purchase was abandoned"};
    return {true, "paid"};
}

StoreReceipt StandInStore::issueReceipt(const std::string& product_id, const std::string& title) {
    const std::int64_t now = currentClock().wallMs();
    // The counter keeps orders within one millisecond apart, as in "order.1000.1" and
    // "order.1000.2".
    const std::string order_id = fmt::format("order.{}.{}", now, ++orders_);
    // `purchase_state` keeps its default of 0, paid. The token is a hash of the order id, padded
    // to 16 hexadecimal digits.
    StoreReceipt receipt{.billing_type = "stand-in",
                         .order_id = order_id,
                         .developer_payload = title,
                         .product_id = product_id,
                         .purchase_time = now,
                         .purchase_token = fmt::format("token.{:016x}", std::hash<std::string>{}(order_id))};
    // Signing comes last because the signed text takes in the order, product, state, time and
    // token. The title in `developer_payload` is not covered by it.
    if (behaviour.sign) receipt.signature = behaviour.sign(receipt.signedText());
    return receipt;
}

}  // namespace apsis
