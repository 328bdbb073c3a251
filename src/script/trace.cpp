/*
 * Sends trace lines to standard error, adding the line break, until another sink is set.
 */
#include "script/trace.h"

#include <fmt/format.h>

#include <cstdio>

namespace apsis {

std::function<void(std::string_view)> ScriptTrace::output = [](std::string_view line) {
    fmt::print(stderr, "{}\n", line);
};

}  // namespace apsis
