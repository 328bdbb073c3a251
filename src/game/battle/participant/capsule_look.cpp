/*
 * Builds the sprite tree of a participant and swaps the few parts that change later. addLayers has
 * to come first, because the build methods hang their parts on the layers it makes. After that
 * either buildCapsule or buildFieldItem fills root_node, and buildNameLabel fills player_lbls.
 * showWeapon and showHealth then work on parts kept from the build, and do nothing visible while
 * those are null.
 */
#include "game/battle/participant/capsule_look.h"

#include "anim/basic_anims.h"
#include "base/number.h"
#include "base/text.h"
#include "data/artikul.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"
#include "game/city/corporations.h"
#include "ui/html_label.h"

namespace apsis {

namespace {

constexpr double kCapsuleGlintScale = 0.6;
constexpr double kItemGlintScale = 0.55;
constexpr double kItemPictureRadius = 17;  // In the server's units: an item of this radius is not scaled.
constexpr double kItemBobSeconds = 8;
constexpr double kItemBobHeight = 8;
constexpr double kLabelWidth = 130;
constexpr double kLabelRaise = 5;
constexpr double kBarBelowName = 6;
constexpr double kBarShiftForLogo = 6;
constexpr Point kLogoBelowName{-30, 8};
constexpr std::size_t kShortestLegUrl = 6;

}  // namespace

// The layers are made once. A repeated call finds root_node and only clears the old picture parts,
// so a participant can be rebuilt without losing its place among the layers.
void CapsuleLook::addLayers() {
    if (!root_node) {
        player_effb = addAt(&owner_, UISprite::create());
        if (owner_.isOwn()) player_targa = addAt(&owner_, UISprite::create("aim wheel"));
        root_node = addAt(&owner_, UISprite::create());
        player_lbls = addAt(&owner_, UISprite::create());
    }
    // Each member is emptied as its sprite is detached, since other methods, such as updateLegs,
    // read a null part as one to skip.
    for (Ref<UISprite>* part :
         {&player_bg_img, &player_bg_wrp, &player_legs_l, &player_legs_r, &player_bg_wep_})
        UISprite::unchild(std::exchange(*part, nullptr));
}

void CapsuleLook::buildCapsule() {
    const std::string flags = itemPictureUrl(owner_.player_kamu_artk, "flags");
    // Both flags are read before the parts are built: buildBody leaves out hull, weapon holder and
    // driver on the first, and turnToAim keeps the camouflage level on the second.
    player_kamu_nocapb = contains(flags, "nocapb");
    camouflage_stays_upright_ = contains(flags, "norot");

    buildLegs();
    buildBody();
    // The wrapper keeps two motions of the body apart: setCapslUpDownDirection bobs the wrapper,
    // while recoil shifts player_bg_img inside it.
    player_bg_wrp = addAt(root_node, UISprite::create());
    player_bg_wrp->addChild(player_bg_img);
    // The glints hang beside player_bg_img, not in it, so turning the body to the aim does not
    // turn them too.
    if (!player_kamu_nocapb && graphicsAtLeast(Graphics::k100)) {
        player_blicks_bg = addAt(player_bg_wrp, UISprite::create());
        player_blicks_bg->setScale(kCapsuleGlintScale * MainBattle::fcb_capscale);
    }
    player_capbuts = addAt(&owner_, UISprite::create());
}

void CapsuleLook::buildBody() {
    player_bg_img = UISprite::create("capsule body");
    player_bg_img->setScale(MainBattle::fcb_capscale);
    if (!player_kamu_nocapb) {
        const std::string hull = itemPictureUrl(owner_.player_artk, "body");
        addAt(player_bg_img, itemSizedPicture(hull, Spinner::kShown));
        player_weaps_bg = addAt(player_bg_img, UISprite::create());
        if (!hull.empty() && owner_.player_mehan_artk) {
            const std::string driver =
                BattleItemPlayer::getDriverUi(owner_.player_ref_id, owner_.player_mehan_artk->artikul_id);
            addAt(player_bg_img, itemSizedPicture(driver, Spinner::kShown));
        }
    }
    if (owner_.player_kamu_artk && !owner_.player_kamu_artk->cl_urls.isNil())
        player_kamu_spr = addAt(player_bg_img, BattleItemPlayer::constructKamuUI(owner_.player_kamu_artk));
}

void CapsuleLook::buildLegs() {
    std::string url = itemPictureUrl(owner_.player_kamu_artk, "legs");
    // The camouflage's own legs come first, and the hull's are the fallback. A URL under six
    // characters counts as none; both legs then stay null and updateLegs returns at once.
    if (url.empty()) url = itemPictureUrl(owner_.player_artk, "legs");
    if (url.size() < kShortestLegUrl || !graphicsAtLeast(Graphics::k70)) return;

    const double scale = MainBattle::fcb_capscale;
    player_legs_l = addAt(root_node, itemSizedPicture(url));
    player_legs_l->setScale(scale, scale);
    player_legs_r = addAt(root_node, itemSizedPicture(url));
    // Both legs share one picture. The negative x scale mirrors this one until turnToAim gives
    // both legs the side of the aim.
    player_legs_r->setScale(-scale, scale);
}

void CapsuleLook::buildFieldItem(const TArtikul* item, double radius) {
    if (item) {
        decor_ui_url = item->icon_url;
        player_bg_img = itemSizedPicture(decor_ui_url, Spinner::kShown);
        // A radius of 34 gives twice fcb_ombscale; 17 gives just fcb_ombscale, and so does a
        // radius of 0 or less.
        player_bg_img->setScale(MainBattle::fcb_ombscale * (radius > 0 ? radius / kItemPictureRadius : 1));
    } else {
        player_bg_img = centredPicture("res://plin_eff4");
    }
    root_node->addChild(player_bg_img);
    if (graphicsAtLeast(Graphics::k70)) {
        player_blicks_bg = addAt(root_node, UISprite::create());
        // Reads the picture's scale, so it has to follow the scaling above.
        player_blicks_bg->setScale(kItemGlintScale * player_bg_img->scaleX());
    }
    if (graphicsAtLeast(Graphics::k40))
        BasicAnims::decorateWithUpDown(root_node, kItemBobSeconds, 0, -kItemBobHeight, true);
}

void CapsuleLook::buildNameLabel() {
    const auto name =
        UIHtmlLabel::glyphLabelCreate(owner_.title_str, kLabelWidth, {.color = kWhite, .size = "small"});
    title_lbl_root = addAt(player_lbls, UISprite::create("name label"),
                           {-kLabelWidth / 2, toInt(capsuleReach()) - kLabelRaise});
    // The size is fixed to that of the name before the bar and the logo are placed by fractions of
    // it.
    title_lbl_root->freezeDimensions(kLabelWidth, name->hh());
    title_lbl_root->addChild(name);

    // Sides count from 1 and 0 means none, so side 1 asks for logo 0 below. The bar moves aside
    // only when there is a logo.
    const bool has_logo = owner_.player_playside > 0;
    const Placement bar{0.5, 1, has_logo ? kBarShiftForLogo : 0.0, kBarBelowName, 0.5, 0};
    // Kept for showHealth, which masks it. Background and foreground share one placement, so the
    // masked part uncovers the background exactly.
    title_hbar_fg_ = UISprite::wrapAround(owner_.healphbar_img);
    title_lbl_root->addChildAlignedA(UISprite::wrapAround("turn_healthbar_bg"), bar);
    title_lbl_root->addChildAlignedA(title_hbar_fg_, bar);
    if (has_logo) {
        const auto logo =
            UISprite::wrapAround(Corporations::smallCorporationLogo(owner_.player_playside - 1));
        title_lbl_root->addChildAlignedA(logo, {0.5, 1, kLogoBelowName.x, kLogoBelowName.y});
    }
}

// The old weapon goes before the new one is looked up, so a weapon without a picture leaves the
// holder empty.
void CapsuleLook::showWeapon(const std::string& weapon) {
    UISprite::unchild(std::exchange(player_bg_wep_, nullptr));
    const std::string url = battlePictureUrl(weapon + ":body_url");
    if (!url.empty() && player_weaps_bg) player_bg_wep_ = addAt(player_weaps_bg, itemSizedPicture(url));
}

void CapsuleLook::showHealth(double fraction) {
    if (title_hbar_fg_) title_hbar_fg_->addHmask(fraction);
}

}  // namespace apsis
