// The services of a mobile application store: billing and the prompt to rate the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace apsis {

struct StoreProduct {
    std::string id;
    std::string title;
    std::string description;
    std::string price;
    std::string currency;
};

struct StoreReceipt {
    std::string billing_type;
    std::string order_id;
    std::string developer_payload;
    std::string product_id;
    int purchase_state = 0;          // 0 is paid.
    std::int64_t purchase_time = 0;  // Milliseconds since 1970.
    std::string purchase_token;      // A secret: never log it.
    std::string signature;           // The store's, in Base64, over `signedText()`.

    // What the store vouches for: all that a server books by.
    std::string signedText() const {
        return order_id + '\n' + product_id + '\n' + std::to_string(purchase_state) + '\n' +
               std::to_string(purchase_time) + '\n' + purchase_token;
    }
};

struct StoreStatus {
    bool ok = false;
    std::string message;
};

class StoreBilling {
public:
    using StartHandler = std::function<void(const StoreStatus&)>;
    using PurchaseHandler = std::function<void(const StoreStatus&, const std::optional<StoreReceipt>&)>;

    // The product that a store sells for nothing while the billing is in its debug mode.
    static constexpr const char* kTestProduct = "android.test.purchased";

    virtual ~StoreBilling() = default;

    virtual void start(const std::string& public_key, const std::vector<std::string>& product_ids,
                       StartHandler on_started) = 0;
    // Empty until the billing has started.
    virtual const std::vector<StoreProduct>& products() const = 0;
    virtual bool isDebugMode() const = 0;
    // A purchase that is abandoned or fails ends without a receipt.
    virtual void buyConsumable(const std::string& product_id, const std::string& title,
                               PurchaseHandler on_result) = 0;
};

struct RatingRules {
    int days_until_prompt = 0;
    int uses_until_prompt = 0;
    int remind_period_days = 0;
};

struct RatingTexts {
    std::string title;
    std::string message;
    std::string rate_button;
    std::string never_button;
    std::string later_button;
};

class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;

    virtual void configure(const RatingRules& rules, const RatingTexts& texts) = 0;
    virtual void recordLaunch() = 0;
    virtual int usesCount() const = 0;
    // Whether the rules call for the prompt now.
    virtual bool shouldPrompt() const = 0;
    virtual void show() = 0;
};

}  // namespace apsis
