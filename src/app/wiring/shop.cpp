#include "app/wiring/wiring.h"

namespace apsis {

void wireShop() {}

}  // namespace apsis
