// The settings that the skin chooses for features which lie above it. Each feature reads its own table.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/placement.h"

namespace apsis {

struct FeatureLooks {
    struct PauseMenu {
        Placement pause_button_pos;
        // The graphics button's base, then its pictures for levels 1 to 4. Empty for a menu without that row.
        std::vector<std::string> button_gra;
    };

    struct Sharing {
        std::vector<std::string> valid_uistates;  // The screens on which an offer to share may appear.
        std::string button_share_style = "def";
        std::string db_later_button_style = "def";
    };

    struct Talks {
        std::string text_font = "comixfont_24";
        std::string choices_background;  // Empty for a dark band.
        std::string choices_delimiter;
        std::string phrase_finmark;
    };

    struct SideBadge {
        std::string marker;       // In a player's picture reference.
        std::string badge;        // The small logo.
        std::string replacement;  // The picture of a player who has none.
    };

    struct InlineBlocks {
        std::vector<SideBadge> userImgSideBadge;  // By corporation.
        std::function<void(const std::string& uid)> userImgVisitUser;
        // The icon that stands for a catalogue item in a price. Filled anew at each login.
        std::map<int, std::string> artk_price_subst;
    };

    PauseMenu GamePause;
    Sharing GameSharing;
    Talks config_default_talks;
    InlineBlocks UIHtmlTraits;
};

inline FeatureLooks& featureLooks() {
    static FeatureLooks looks;
    return looks;
}

}  // namespace apsis
