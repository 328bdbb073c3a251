// Payments through the hosting page: starting one, and booking what the page says became of it.
#pragma once

#include "base/value.h"

namespace apsis {

class DataProvider_IFrame;

class HostPayments {
public:
    // Writes the amount asked for into the bank's option as `price_final`.
    void start(DataProvider_IFrame& page, const Value& option);
    void handlePurchase_ok() const;
    void handlePurchase_notok() const;

private:
    // Kept until the next payment, so a late success still finds it.
    Value last_purchase_option_;
};

}  // namespace apsis
