// The game's look: it fills the style tables, the toolkit's settings and the features' looks, prepares the
// backgrounds, and supplies four inline blocks and the two styles of tutorial pages.
#pragma once

#include <string>

#include "ui/tutorial_style.h"

namespace apsis {

class ResUISkin {
public:
    // Once, after the resource packs and the string table are registered.
    static void initUISkin();
    // At every login, once the catalogue is there.
    static void initUISkinOnLogin();

    // A picture of the string table's "TUTORIAL.HEADERURLIMG" variants or an animated decor, named by the
    // attribute "type" or by the whole text, and null for any other. After the name may follow
    // "|medal[[picture]]" and "|bigtext[[text]]"; with either, the name may also be a picture's address.
    static Ref<UISprite> ANIM_BLOCK(const std::string& tag, const LabelOptions& options);
    // The logo of the player's corporation.
    static Ref<UISprite> SELF_CORP(const std::string& tag, const LabelOptions& options);
    // The abilities of the capsule in "artk".
    static Ref<UISprite> USER_CAPSKILLS(const std::string& tag, const LabelOptions& options);
    // The camouflage in "artk"; with artk_hint='1' a tap tells about it.
    static Ref<UISprite> ARTK_VISUAL(const std::string& tag, const LabelOptions& options);

    // "wide": a low panel with figures at its sides.
    static Ref<UISprite> constructTutorialWindow(ContentList& parts, PageAttrs& page_attrs,
                                                 const Ref<UISprite>& stg);
    static void animateTutorialWindow(const Ref<UISprite>& shown, const Ref<UISprite>& closed);
    // "comix": that panel at the bottom of a backdrop; backdrop and figures stay from page to page.
    static Ref<UISprite> constructTutorialWindow2(ContentList& parts, PageAttrs& page_attrs,
                                                  const Ref<UISprite>& stg);
    static void animateTutorialWindow2(const Ref<UISprite>& shown, const Ref<UISprite>& closed);
};

}  // namespace apsis
