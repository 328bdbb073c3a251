#include "app/wiring/wiring.h"

namespace apsis {

void wireCity() {}

}  // namespace apsis
