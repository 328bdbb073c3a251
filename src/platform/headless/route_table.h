// Handlers by the beginning of an address.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace apsis {

template <class Handler>
class RouteTable {
public:
    void set(std::string prefix, Handler handler) { routes_[std::move(prefix)] = std::move(handler); }
    void erase(const std::string& prefix) { routes_.erase(prefix); }

    // The handler of the longest prefix, or an empty one. A copy, since a handler may change the routes.
    Handler find(std::string_view url) const {
        for (auto route = routes_.rbegin(); route != routes_.rend(); ++route) {
            if (url.starts_with(route->first)) return route->second;
        }
        return {};
    }

private:
    std::map<std::string, Handler> routes_;
};

}  // namespace apsis
