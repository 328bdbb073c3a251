// Reads a tutorial text: its pages, and the attributes that lay each one out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/widgets/game_tutorial.h"
#include "ui/tutorial_style.h"

namespace apsis {

struct PageSource {
    std::string attributes;  // Of the "<tutor" element, or else of the "<page" element.
    std::string text;
    int number = 0;  // From 1 in a text of "<page" elements.
};

struct PageRecord : PageAttrs {
    std::string next_bt2;
    std::string next_bt2_url;
    bool modallock = true;
    bool aclosedim = true;
    std::string headerimg;
    std::string headerimg_size;
    std::string closeWith;
    std::string closeWithHint;
    std::string soundeff;
    double soundeff_prevent_sec = 1;
    std::string soundvovr;
    std::string style;
    std::string bg_style;
    std::string arrowTo;
    std::string arrowClose;
    int arrowType = 0;
};

// Leaves out, with a line in the log, what is too short to be a text.
std::vector<PageSource> splitPages(const std::string& text);
PageRecord readPageRecord(const std::string& attributes, const TutorialOptions& options);

}  // namespace apsis
