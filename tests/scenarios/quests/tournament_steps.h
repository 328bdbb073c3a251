// What the tournament's scenarios and the everyday rounds have in common.
#pragma once

#include <string>

#include "core/i18n.h"
#include "support/driver/query.h"
#include "ui/button.h"

namespace apsis {

// A button of the tournament's dialogs, by the name of its caption's text key.
inline Query tournamentButton(const std::string& name) {
    const std::string caption = _l("BUTTON.MAIN_TOTALIZATORBOJ." + name);
    return {"the button " + caption, [caption](Node& node) {
                const auto* found = dynamic_cast<UIButton*>(&node);
                return found && found->label_text == caption;
            }};
}

}  // namespace apsis
