// What tutorial pages and the skin's styles for them agree on.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "display/layout.h"
#include "ui/label_options.h"

namespace apsis {

// A page's attributes, as far as a style may read or change them. The tutorial leaves out of the page
// whatever the style has cleared.
struct PageAttrs {
    std::string tutorial_attrs;  // The whole attribute text.
    std::string title;
    std::string next_bt;
    std::string footerimg;
    std::string leftimg;
    std::string rightimg;
    Placement fracpos;  // On the layer.
};

struct TutorialStyle {
    // Builds the page, an OK dialog, of its parts. The caller adds it to `stg`, the pages' layer.
    std::function<Ref<UISprite>(ContentList& parts, PageAttrs& page_attrs, const Ref<UISprite>& stg)>
        construct;
    // A page has become visible, or (with null) the style's last page has closed. `closed` may be null too.
    std::function<void(const Ref<UISprite>& shown, const Ref<UISprite>& closed)> animate;
    bool teletype = false;  // The text is typed out.
};

struct TutorialSettings {
    std::string uistate;  // Empty for the tutors' layer.
    std::map<std::string, TutorialStyle, std::less<>> visual_styles;
    std::string tutor_arrow_style0 = "tutorial_arrow2";
    std::string tutor_arrow_style1 = "tutorial_arrow3";
    std::string bg_style = "def";
    BlockFactory headerUrl_factory;  // Given a page's "headerUrl"; null leaves it to be loaded as a picture.
};

inline TutorialSettings& tutorialSettings() {
    static TutorialSettings settings;
    return settings;
}

}  // namespace apsis
