// The rating prompt without a store behind it: it keeps the rules and asks in a dialog of the system.
#pragma once

#include "platform/store.h"

namespace apsis {

class StandInRating : public RatingPrompt {
public:
    void configure(const RatingRules& rules, const RatingTexts& texts) override;
    void recordLaunch() override;
    int usesCount() const override;
    bool shouldPrompt() const override;
    void show() override;

private:
    RatingRules rules_;
    RatingTexts texts_;
};

}  // namespace apsis
