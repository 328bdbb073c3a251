// Fails the running test for every warning in the game's log that is neither routine nor allowed.
#pragma once

#include <string>
#include <vector>

#include "base/signal.h"

namespace apsis {

// Whether the game logs this as a warning in the ordinary course of things.
bool isRoutineWarning(std::string_view line);

class WarningWatch {
public:
    WarningWatch();
    ~WarningWatch();

    std::vector<std::string> allowed;
    std::vector<std::string> seen;

private:
    ListenerId listener_;
};

}  // namespace apsis
