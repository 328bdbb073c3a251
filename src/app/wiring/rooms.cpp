#include "app/wiring/wiring.h"

namespace apsis {

void wireRooms() {}

}  // namespace apsis
