/*
 * Each accessor builds its settings at the first call and then returns the same changeable object.
 */
#include "ui/toolkit_settings.h"

namespace apsis {

ButtonSettings& buttonSettings() {
    static ButtonSettings settings;
    return settings;
}

DialogSettings& dialogSettings() {
    static DialogSettings settings;
    return settings;
}

HintSettings& hintSettings() {
    static HintSettings settings;
    return settings;
}

}  // namespace apsis
