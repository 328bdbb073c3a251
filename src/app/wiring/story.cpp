#include "app/wiring/wiring.h"

namespace apsis {

void wireStory() {}

}  // namespace apsis
