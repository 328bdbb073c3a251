// How a bounded table of what clients hold, kept oldest first, makes room for a newcomer: the oldest holder
// of the newcomer's address, or of any address, gives its share back and is told to give way.
#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <string>
#include <utility>

namespace apsis::server {

// `Holder` has an `address` and a `give_way`; `release` takes it out of `holders`. Says whether there was
// one to give way.
template <class Holder, class Release>
bool releaseOldest(const std::list<Holder*>& holders, const std::string* address, Release release) {
    const auto oldest = std::ranges::find_if(
        holders, [&](const Holder* each) { return !address || each->address == *address; });
    if (oldest == holders.end()) return false;
    Holder& holder = **oldest;
    const std::function<void()> give_way = std::move(holder.give_way);
    release(holder);
    give_way();
    return true;
}

}  // namespace apsis::server
