/*
 * Shows the player's picture on a background with a button below it, and replaces the picture
 * after an upload. The constructor and the upload callback share showPicture, which swaps the old
 * sprite for a new one.
 */
#include "game/city/panels/avatar_slot.h"

#include "core/configs.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/social/menu_selector.h"
#include "game/social/u_friends.h"
#include "game/widgets/html_traits.h"
#include "ui/button.h"

namespace apsis {
namespace {

constexpr double kPictureY = -22;
constexpr double kButtonY = -42;

}  // namespace

AvatarSlot::AvatarSlot() {
    addChild(UISprite::wrapAround("dialog_bg_cs55_t55"));
    // Called while the background is the only child, before the picture and the button are aligned
    // in the slot.
    freezeDimensions();
    showPicture();

    const Ref<UIButton> change = UIButton::create(_l("TITLE.SELECTOR.AVATCHANGE"));
    change->setOn2dClick(whileAlive(this, &AvatarSlot::askForPicture));
    addChildAligned(change, 0.5, 1, 0, kButtonY);
}

// On the first call, from the constructor, picture_ is still null, so unchild has to accept that.
void AvatarSlot::showPicture() {
    unchild(picture_);
    picture_ = UIHtmlTraits::getUserImg(UFriends::getRefpp4UserImg(nullptr, UFriends::kNoBadges), {}, true);
    addChildAligned(picture_, 0.5, 0.5, 0, kPictureY);
}

void AvatarSlot::askForPicture() {
    if (!zunConfigs::IS_STANDALONE) {
        zunMixins::ALERT(_l("LABEL.SELECTOR.AVATCHANGE_STANDALONENEED"));
        return;
    }
    // The picture counts even if the dialog has closed during the upload.
    MenuSelector::uploadNewAvatar([refresh = whileAlive(this, &AvatarSlot::showPicture)](
                                      const std::optional<std::string>& url, const std::string& reason) {
        if (!url) {
            zunMixins::ALERT(_lh("LABEL.SELECTOR.AVATCHANGE_ERROR:" + reason));
            return;
        }
        // The new address is stored before the redraw and the broadcast, so that whoever reacts to
        // them can read it. A failed upload returns earlier and changes nothing.
        GameDBv3::setUserSrvPropS(nullptr, "war_ppic", *url);
        refresh();
        zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_UCORPCHANGE);
    });
}

}  // namespace apsis
