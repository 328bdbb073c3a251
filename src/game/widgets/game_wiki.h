// The help browser. It reads the index and the articles of the game's help site, each once a run, and shows
// them in a modal dialog with a tab for each page of the current level. Beside it, feed_entry.cpp draws
// entries of the server's text feeds.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/dialog_looks.h"

namespace apsis {

class GameWiki {
public:
    static constexpr const char* WIKI_SPRITE_TAG = "gwiki";

    struct Config {
        std::string uistate;  // Empty for the tutors' layer.
        std::string strid_indexurl = "WIKI.URL";
        std::string strid_back = "LABEL.WIKI.BACK";
        std::string strid_title = "LABEL.WIKI.TITLE";
        std::string button_small = "deftab_200";
        std::string button_scroller = "scroll_position";
        std::string dialog_bg_style = dialog_looks::kLargeBackground;
    };
    static Config config_default;

    // A page is named by any part of its address. An empty or unknown id opens the first page. The call is
    // ignored while something is loading.
    static void ShowWikiHelp(const std::string& page_id = {});

    // One entry, picked at random, of a text feed of the server; nothing when there is none to be had.
    static void loadRssItem(const std::string& feed_id,
                            std::function<void(std::optional<std::string>)> onDone);
};

}  // namespace apsis
