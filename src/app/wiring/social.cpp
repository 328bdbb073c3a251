#include "app/wiring/wiring.h"

namespace apsis {

void wireSocial() {}

}  // namespace apsis
