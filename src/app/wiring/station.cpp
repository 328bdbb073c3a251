#include "app/wiring/wiring.h"

namespace apsis {

void wireStation() {}

}  // namespace apsis
