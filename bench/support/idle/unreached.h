// A screen that the idle bench cannot reach gives no figure, and the others go on.
#pragma once

#include <stdexcept>
#include <string>

namespace apsis::idle {

struct Unreached : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void giveUp(const std::string& why) {
    throw Unreached(why);
}

}  // namespace apsis::idle
