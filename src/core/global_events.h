// The dispatcher behind the GLOBAL_BROADCAST, GLOBAL_SUBSCRIBE and GLOBAL_UNSUBSCRIBE hooks.
#pragma once

namespace apsis {

// Fills the three hooks with a dispatcher that has no listeners yet. A listener added during a broadcast
// waits for the next one; a listener removed during a broadcast is not called any more.
void installGlobalEvents();

}  // namespace apsis
