// The buttons that answer the Escape key, such as the close buttons of dialogs. The pause menu owns the key
// and offers each press here first.
#pragma once

#include "base/ref.h"

namespace apsis {

class UIButton;

class EscapeStack {
public:
    // The button stays until it is pressed or leaves the stage.
    static void triggerOnEscape(const Ref<UIButton>& button);
    // Clicks the newest button. False when there is none or it refuses.
    static bool pressNewest();
};

}  // namespace apsis
