// How the main API and the real-time service run each command of a batch.
#pragma once

#include <functional>

#include "base/value.h"

namespace apsis::server {

class World;

// Runs a handler in a transaction of its own, or in a part of the current one that is undone alone when
// the handler fails, and gives its answer as a fresh record. Whatever goes wrong comes out as a Refusal.
Value runCommand(World& world, const std::function<Value()>& handler);

}  // namespace apsis::server
