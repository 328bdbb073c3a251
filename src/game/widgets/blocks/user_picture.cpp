// A player's avatar in its frame, with the badges that the markers after its address ask for.

#include "base/text.h"
#include "core/configs.h"
#include "display/plain_images.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/feature_looks.h"
#include "ui/taps.h"

namespace apsis {

namespace {

// Splits the image reference into a plain address and its markers, then stacks black filler,
// avatar, frame and badges in this order, each over the one before. readMarkers does the
// splitting, frameName picks the frame by whether the avatar is the current player's own, and
// addBadges draws what the markers asked for. getUserImg ties them together, leaves two of the
// flags in the widget's anydata, and makes the widget tappable when there is both a visit handler
// and a user id.
constexpr double kFillerShrink = 2;
constexpr double kClanBadgeInset = 25;
constexpr double kSideBadgeDrop = 14;
constexpr double kBigSideBadgeScale = 0.6;
constexpr double kStatusBadgeInset = 15;

struct AvatarReference {
    std::string address;
    bool is_payer = false;
    bool is_honoured = false;
    int clan_badge = 0;  // The number of its picture: 1 for a member, 2 for a leader.
    std::string side_badge;
    std::string big_side_badge;
};

// Each marker is cut out as it is found, and what remains is the address to load:
// "a.png#SVIP#CLANM" gives "a.png", a payer and clan badge 1.
AvatarReference readMarkers(const std::string& image) {
    AvatarReference avatar = {.address = image};
    const auto take = [&](std::string_view marker) {
        const bool found = contains(avatar.address, marker);
        avatar.address = replaceAll(avatar.address, marker, "");
        return found;
    };
    avatar.is_payer = take("#SVIP");
    avatar.is_honoured = take("#POCH1");
    if (take("#CLANL")) avatar.clan_badge = 2;
    // Tested after the leader's marker, so a reference with both ends up with 1.
    if (take("#CLANM")) avatar.clan_badge = 1;
    for (const FeatureLooks::SideBadge& row : featureLooks().UIHtmlTraits.userImgSideBadge) {
        if (!take(row.marker)) continue;
        // The flag in the address decides between a large picture over the avatar and a small
        // badge. When several rows match, the last one of each sort stays.
        if (contains(avatar.address, UIHtmlTraits::config_default.userImgNopeAvatarFlag)) {
            avatar.big_side_badge = row.replacement;
        } else {
            avatar.side_badge = row.badge;
        }
    }
    return avatar;
}

// Returns a reference into the static configuration, so no branch may return a temporary.
const std::string& frameName(const std::string& image, const std::string& uid, bool big) {
    const auto address = [](const std::string& reference) {
        // Without a "#" find gives npos, and substr then keeps the whole text.
        return reference.substr(0, reference.find('#'));
    };
    const TUser* player = Core::getCurrentUser();
    // Pictures are compared without their markers, so "a.png#SVIP" and "a.png" count as the same.
    // Without a current player nothing is own.
    const bool is_own = player && (uid == player->ref_nick || address(image) == address(player->ref_ppic));
    const UIHtmlTraits::Config& config = UIHtmlTraits::config_default;
    if (big) return is_own ? config.userMeImgBgRefpicBig : config.userImgBgRefpicBig;
    return is_own ? config.userMeImgBgRefpic : config.userImgBgRefpic;
}

Ref<UISprite> loadCentred(const std::string& address, Point size, Point centre,
                          std::string error_picture = {}) {
    const Ref<UISprite> picture = UISprite::create();
    picture->loadImage(address, {.fit_size = FITSIZE_ALWAYS,
                                 .hh = size.y,
                                 .onErrorRefpic = std::move(error_picture),
                                 .pivot_pos = Point(0.5, 0.5),
                                 .use_natloader = true,
                                 .ww = size.x});
    picture->setPosition(centre);
    return picture;
}

void addBadges(UISprite& widget, const AvatarReference& avatar, Point size) {
    const UIHtmlTraits::Config& config = UIHtmlTraits::config_default;
    if (avatar.clan_badge > 0) {
        widget.addChildAligned(UISprite::wrapAround(fmt::format("friend_clan{}", avatar.clan_badge)), 1, 0,
                               -kClanBadgeInset, kClanBadgeInset);
    }
    // The large picture wins when both kinds of side badge are set.
    if (!avatar.big_side_badge.empty()) {
        const Ref<UISprite> logo =
            loadCentred(avatar.big_side_badge, size, size / 2 + Point(config.userImgBbgSpace, 0));
        logo->setScale(kBigSideBadgeScale);
        widget.addChild(logo);
    } else if (!avatar.side_badge.empty()) {
        widget.addChildAligned(UISprite::wrapAround(avatar.side_badge), 0.5, 0, 0, kSideBadgeDrop);
    }

    std::string status = avatar.is_payer ? config.userImgBadgeSvip : "";
    // One status badge at most: the honoured one appears only when the payer's gave no picture.
    if (status.empty() && avatar.is_honoured) status = config.userImgBadgePoch1;
    if (!status.empty())
        widget.addChild(UISprite::wrapAround(status, kStatusBadgeInset, kStatusBadgeInset, 0.5, 0.5));
}

}  // namespace

Ref<UISprite> UIHtmlTraits::getUserImg(const std::string& image, const std::string& image_uid, bool bigpiks) {
    const AvatarReference avatar = readMarkers(image);
    const auto& plain_size = zunConfigs::MODULES.zunAssetMan.avatars_size;
    const Point size = Point(plain_size[0], plain_size[1]) * (bigpiks ? 2 : 1);
    const Point inset(config_default.userImgBbgSpace, config_default.userImgBbgSpace);
    const Ref<UISprite> frame = UISprite::wrapAround(frameName(image, image_uid, bigpiks));
    // The frame's picture sets the outer size. Without it the avatar and the space on both sides
    // do: 50 with a space of 4 makes 58.
    const Point outer = frame ? Point(frame->ww(), frame->hh()) : size + inset * 2;

    const Ref<UISprite> widget = UISprite::create();
    // Continuing that example, 58 - 8 - 2 leaves a filler 48 wide, which starts at the inset.
    const Point inner = outer - inset * 2 - Point(kFillerShrink, kFillerShrink);
    const Ref<Image> filler = PlainImages::constructBlackImage(1, inner.x, inner.y);
    filler->setPosition(inset);
    widget->addChild(filler);
    widget->addChild(loadCentred(avatar.address, size, inset + size / 2, "amust_error"));
    widget->addChild(frame);
    if (frame) frame->setTouchable(true);
    // Must come before the badges, which are aligned to this size and may stick out without
    // changing it.
    widget->freezeDimensions(outer.x, outer.y);
    addBadges(*widget, avatar, size);

    widget->anydata.set("isSvip", avatar.is_payer ? 1 : 0);
    widget->anydata.set("isPoch1", avatar.is_honoured ? 1 : 0);
    if (const auto& visit = featureLooks().UIHtmlTraits.userImgVisitUser; visit && !image_uid.empty()) {
        // The handler and the id are copied into the closure, as the tap comes long after this
        // call's arguments are gone.
        Taps::addOnTap(widget, [visit = visit, image_uid] { visit(image_uid); });
    }
    return widget;
}

}  // namespace apsis
