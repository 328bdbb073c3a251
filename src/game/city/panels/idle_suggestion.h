// Proposes a battle to a player who has left the city alone for five minutes.
#pragma once

#include <cstdint>

#include "base/ref.h"

namespace apsis {

class MainCity;

class IdleSuggestion : public RefCounted {
public:
    // At every tick of the screen.
    void update(MainCity& city);

private:
    std::int64_t nextAutoFightSuggestTime_ = 0;  // Unix seconds; 0 until the first tick.
};

}  // namespace apsis
