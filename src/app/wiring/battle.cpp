#include "app/wiring/wiring.h"

namespace apsis {

void wireBattle() {}

}  // namespace apsis
