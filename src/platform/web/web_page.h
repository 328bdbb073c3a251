// The hosting page, whose functions the game calls and which calls the game's callbacks back.
#pragma once

#include <map>

#include "platform/page.h"

namespace apsis {

class WebPage final : public Page {
public:
    bool isAvailable() const override { return true; }
    std::map<std::string, std::string> parameters() const override;
    void allowDomain(const std::string& domain) override;
    Expected<void> addCallback(const std::string& name, Callback callback) override;
    Expected<Value> call(const std::string& function, const Value& first, const Value& second) override;
    void handle(const Value& event);

private:
    std::map<std::string, Callback> callbacks_;
};

}  // namespace apsis
