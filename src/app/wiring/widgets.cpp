#include "app/wiring/wiring.h"

namespace apsis {

void wireWidgets() {}

}  // namespace apsis
