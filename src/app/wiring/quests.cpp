#include "app/wiring/wiring.h"

namespace apsis {

void wireQuests() {}

}  // namespace apsis
