// The script interface of the web page that hosts the game. This base class is the absence of one.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/value.h"
#include "platform/expected.h"

namespace apsis {

class Page {
public:
    using Callback = std::function<void(const Value&, const Value&)>;

    virtual ~Page() = default;

    virtual bool isAvailable() const { return false; }
    // The names and texts that the page passed when it loaded the game.
    virtual std::map<std::string, std::string> parameters() const { return {}; }
    // Lets the scripts of a page from that domain reach the game's callbacks.
    virtual void allowDomain(const std::string& /*domain*/) {}

    // Offers the page a function under that name.
    virtual Expected<void> addCallback(const std::string& /*name*/, Callback /*callback*/) {
        return Failure{"there is no page"};
    }
    // Calls a function of the page. Fails when it is missing or throws.
    virtual Expected<Value> call(const std::string& /*function*/, const Value& /*first*/,
                                 const Value& /*second*/) {
        return Failure{"there is no page"};
    }
};

}  // namespace apsis
