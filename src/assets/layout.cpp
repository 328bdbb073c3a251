/*
 * Pairs each layout's base table with its large-screen overlay, and looks both up anew at each
 * call instead of keeping a reference.
 */
#include "assets/layout.h"

#include "assets/asset_man.h"

namespace apsis {

const UiLayout& uiLayout() {
    return zunAssetMan::assetConst<UiLayout>("UI_CONSTS", "UI_CONSTS_L");
}

const BattleLayout& battleLayout() {
    return zunAssetMan::assetConst<BattleLayout>("BTLUI_CONSTS", "BTLUI_CONSTS_L");
}

const StoryLayout& storyLayout() {
    return zunAssetMan::assetConst<StoryLayout>("UI_COMIX_CONF", "UI_COMIX_CONF_L");
}

}  // namespace apsis
