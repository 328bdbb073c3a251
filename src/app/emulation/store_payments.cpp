/*
 * Sells bank options as consumable store products and forwards the receipts to the billing API.
 * Construction starts the store's billing, a successful init fills the table of listed titles, and
 * a purchase needs its product in that table. The chosen SKU and bank id wait in members until the
 * store answers, and are then joined with the receipt. The receipt handler gets a closure and
 * decides when the sending happens.
 */
#include "app/emulation/store_payments.h"

#include <fmt/format.h>

#include "app/host/view_core.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "data/user.h"
#include "platform/platform.h"
#include "session/core.h"

namespace apsis {
namespace {

// Positions matter: BANKID_SKU_MAPPING refers to these by index, so reordering them changes what a
// bank id sells, and shortening the list leaves indexes that point past its end. Bank id 5, for
// example, maps to index 1, which is tervix.velomar.ombpack2.
const std::vector<std::string> GOOGLE_APPSTORE_SKU = {"tervix.velomar.ombpack1", "tervix.velomar.ombpack2",
                                                      "tervix.velomar.ombpack3"};
// The bank's first-payment packs sell as the same products as its ordinary ones.
const std::map<int, std::size_t> BANKID_SKU_MAPPING = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 1}, {6, 2}};

// The purchase token is masked and the signature is left out; keep it so when adding fields.
void logReceipt(const StoreReceipt& receipt) {
    zunMixins::LOG(
        fmt::format("----------------\nbillingType: {}\norderId: {}\ndeveloperPayload: {}\nproductId: {}\n"
                    "purchaseState: {}\npurchaseTime: {}\npurchaseToken: ***\n----------------",
                    receipt.billing_type, receipt.order_id, receipt.developer_payload, receipt.product_id,
                    receipt.purchase_state, receipt.purchase_time));
}

void sendReceipt(const Value& fields) {
    // Looked up at sending time, since the receipt handler may run the closure well after the
    // purchase.
    const ViewCore* host = ViewCore::instance();
    if (!host || !host->json_billp) return;
    const auto log_answer = [](const Value& answer) {
        zunMixins::LOG("ExeSetup: server_consumeMobileBilling", answer);
    };
    host->json_billp->request({},
                              {.onComplete = log_answer, .onError = [](const Value&) {}, .params = fields});
}

}  // namespace

StorePayments::StorePayments(ReceiptHandler on_receipt) : on_receipt_(std::move(on_receipt)) {
    platform().store().start(settings().store_public_key, GOOGLE_APPSTORE_SKU,
                             whileAlive(this, &StorePayments::onMobileBillingInitResults));
}

void StorePayments::onMobileBillingInitResults(const StoreStatus& status) {
    zunMixins::LOG("ExeSetup: onMobileBillingInitResults", Value::list({status.ok, status.message}));
    if (!status.ok) return;
    for (const StoreProduct& product : platform().store().products()) {
        // Keyed by the store's product id, which buy() compares with the SKU text.
        listed_titles_[product.id] = product.title;
        zunMixins::LOG("ExeSetup: product", Value::list({product.id, product.title, product.description,
                                                         product.price, product.currency}));
    }
}

void StorePayments::buy(int bank_id, const std::string& title) {
    const auto index = BANKID_SKU_MAPPING.find(bank_id);
    if (index == BANKID_SKU_MAPPING.end()) return;
    const std::string& sku = GOOGLE_APPSTORE_SKU[index->second];
    const auto listed = listed_titles_.find(sku);
    const bool is_listed = listed != listed_titles_.end();
    // Logged before the check below, so a request for an unlisted product shows up too, with an
    // empty last entry.
    zunMixins::WARN("ExeSetup: onMobileBillingRequest",
                    Value::list({bank_id, title, sku, is_listed ? listed->second : Value()}));
    if (!is_listed) return;

    // receiptFields() reads these two when the result arrives, so they must be set before the
    // store is called.
    active_sku_ = sku;
    active_bank_id_ = bank_id;
    StoreBilling& store = platform().store();
    const auto on_result = whileAlive(this, &StorePayments::onMobileBillingPurchaseResult);
    // In debug mode the test product is bought instead, while local_sku in the receipt fields
    // still names the bank option's own product.
    if (store.isDebugMode()) {
        store.buyConsumable(StoreBilling::kTestProduct, fmt::format("Test: {} ({})", title, bank_id),
                            on_result);
    } else {
        store.buyConsumable(sku, listed->second, on_result);
    }
}

void StorePayments::onMobileBillingPurchaseResult(const StoreStatus& status,
                                                  const std::optional<StoreReceipt>& receipt) {
    zunMixins::LOG("ExeSetup: onMobileBillingPurchaseResult", Value::list({status.ok, status.message}));
    // The receipt decides, not status.ok: a result without one ends here.
    if (!receipt) return;
    logReceipt(*receipt);
    // The fields are built now and captured by value, so a later buy() cannot change the SKU or
    // bank id of a receipt that is still waiting to be sent.
    on_receipt_([fields = receiptFields(*receipt)] { sendReceipt(fields); });
}

Value StorePayments::receiptFields(const StoreReceipt& receipt) const {
    const TUser* user = Core::getCurrentUser();
    return Value::record({{"local_sku", active_sku_},
                          {"bank_id", active_bank_id_},
                          {"orderId", receipt.order_id},
                          {"productId", receipt.product_id},
                          {"purchaseState", receipt.purchase_state},
                          {"purchaseTime", receipt.purchase_time},
                          {"purchaseToken", receipt.purchase_token},
                          {"signature", receipt.signature},
                          {"host", "and"},
                          {"user_id", user ? user->ref_nick : ""}});
}

}  // namespace apsis
