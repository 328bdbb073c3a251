#include "app/wiring/wiring.h"
#include "game/widgets/html_traits.h"

namespace apsis {

void wireWidgets() {
    UIHtmlTraits::registerFactories();
}

}  // namespace apsis
