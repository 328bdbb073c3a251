// The eyes of a test that plays from another process: it tells what is on screen and where, so that no test
// holds coordinates. The hands are the test's own, the window's mouse and keys.
#pragma once

#include "base/value.h"

namespace apsis {

class Probe {
public:
    // From here on it collects the warnings that are not routine.
    Probe();

    // Call it every frame. It switches the once-only tutorial pages off as soon as that can be done.
    void watch();

    // The game's state and, for a query such as {"key": "OK", "inside": {"tag": "bank_menu"}}, whether a
    // match is "shown" and the "place" in the window at which a tap reaches it.
    Value look(const Value& query) const;

private:
    Value warnings_ = Value::list();
    bool tutorials_are_off_ = false;
};

}  // namespace apsis
