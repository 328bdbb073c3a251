// The standard inline blocks of rich texts, and the player's picture in its frame. A factory takes the text
// of its tag and gives a new widget, or null for none; content/README.md lists their attributes.
//
//     UIHtmlTraits::ARTK_PRICE("<inline artk='105|buy' size='small'");
//     UIHtmlTraits::getUserImg(UFriends::getRefpp4UserImg(user), user->ref_nick);
#pragma once

#include <string>

#include "ui/label_options.h"

namespace apsis {

class UIHtmlTraits {
public:
    // The side badges, the visit and the price substitutes are the skin's: `featureLooks().UIHtmlTraits`.
    struct Config {
        double userImgBbgSpace = 13;  // The avatar's inset in its frame.
        std::string userImgBgRefpic = "friend_picbg";
        std::string userMeImgBgRefpic = "friend_picbg";
        std::string userImgBgRefpicBig = "friend_picbg2";
        std::string userMeImgBgRefpicBig = "friend_picbg2";
        std::string userImgNopeAvatarFlag = "NOPEAVATAR";  // In the address of a generated avatar.
        std::string userImgBadgePoch1 = "friend_poch1";
        std::string userImgBadgeSvip;
        std::string prizelist_slot = "infoslot";
    };
    static Config config_default;

    // Enters every factory in the labels' table under its name.
    static void registerFactories();

    // `image` is an address followed by the markers of badges. With an id, a tap visits that player.
    // The widget's anydata has "isSvip" and "isPoch1".
    static Ref<UISprite> getUserImg(const std::string& image, const std::string& image_uid = {},
                                    bool bigpiks = false);

    static Ref<UISprite> ARTK_PRICE(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> ARTK_ICON(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> ARTK_SLOT(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> ARTK_LOOT(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> ARTK_PRIZE(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> USER_PPIC(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> SHOW_WIKI(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> OPEN_URL(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> TEXT_BLOCK(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> IMAGE_BLOCK(const std::string& tag, const LabelOptions& options = {});
    static Ref<UISprite> CUSTOM_BLOCK(const std::string& tag, const LabelOptions& options = {});
};

}  // namespace apsis
