/*
 * Builds a dialog of item tiles and redraws it when the player's items change. openMagaz refuses a
 * second dialog and otherwise creates one, whose constructor draws the first view through
 * updateView. The same method serves tab choices and item events: it rebuilds the tabs, turns the
 * selected slots into icons and replaces the list. A tap on an item tile goes to the caller's
 * onTapSelection if there is one, and otherwise through magazSlotAction to TileActions, which a
 * readonly dialog skips. Delayed and event callbacks are wrapped in whileAlive, because the dialog
 * may be gone before they run.
 */
#include "game/shop/magaz.h"

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "core/i18n.h"
#include "game/battle/battle_item_player.h"
#include "game/city/main_city.h"
#include "game/shop/dialog/listing.h"
#include "game/shop/dialog/looks.h"
#include "game/shop/dialog/tile_actions.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/list.h"
#include "ui/toolkit_settings.h"

namespace apsis {
namespace {

constexpr double kActionOnAppearMs = 100;
constexpr double kCornerButtonDelayMs = 1000;
constexpr double kCornerButtonFadeSec = 0.5;
constexpr double kCornerButtonStep = 70;
constexpr Placement kCornerButtonPlace = {1, 1, -20, -8, 0.75, 0.5};
constexpr Placement kBalancePlace = {1, 0, 0, 20, 0, 0};
constexpr Placement kFirstTabPlace = {0, 1, 60, -10, 0, 0};
constexpr double kTabStep = 120;

// A slot and the button that hangs over its lower edge.
constexpr Point kTileSize = {124, 172};
constexpr Point kReadonlyCountOffset = {-47, 61};
constexpr double kNoteWidth = 100;
constexpr double kPageButtonGap = 32;

ArtkIconOptions defaultIconParams() {
    return {.icon_offset = shop_looks::kIconOffset,
            .iconprice_format = SlotTextFormat{"def", "small", "LABEL.PROFILEACTION"}};
}

bool hasSkills(const TArtikul& artk) {
    return artk.artikul_type == Constants::ARTKTYPE_CAPSL ||
           artk.artikul_type == Constants::ARTKTYPE_CAPKAM ||
           artk.artikul_type == Constants::ARTKTYPE_CAPWEAP;
}

HintOptions skillsHint(const TArtikul* artk) {
    // The footer is given as a function, not as finished text. It holds the raw artk pointer, so
    // the catalogue entry must outlive the hint. It passes on a shallow copy of ability, not the
    // entry's own record.
    const auto skills = [artk] {
        return BattleItemPlayer::getCapsuleSkills(artk, artk->ability.shallowCopy(), hintSettings().hint_ww);
    };
    return {.hint_footer = skills, .hint_format = LabelOptions{.size = "small"}};
}

// Gets neither a button, a price nor an onTap, and does not go through buildTile, so it only takes
// up room.
Ref<UISprite> placeholderTile(const TArtikul& artk) {
    return ArtkIcon::constructArtkIcon(
        artk.artikul_id, {.icon_offset = shop_looks::kIconOffset, .show_button = "", .show_price = false});
}

Ref<UISprite> noteTile(const std::string& note) {
    const auto tile = UISprite::wrapAround("artkslot_base");
    if (!tile) return nullptr;
    tile->freezeDimensions();
    tile->addChildAligned(UIHtmlLabel::create(note, kNoteWidth, {.size = "small"}));
    // The shop is closed first and with force, so that it is not still animating away when the
    // city opens its own view.
    const auto leave = [] {
        Magaz::closeMagaz(true);
        MainCity::openBuildst();
    };
    UIButton::addOnTap(tile, leave, {.useHandCursor = true});
    return tile;
}

}  // namespace

Ref<Magaz> Magaz::openMagaz(const Value& selectorDsq, MagazOptions options) {
    // Checked before cancelModals, so a refused call leaves the modals on screen as they are.
    if (isMagazOpen()) {
        zunMixins::LOG("Error: Magaz opened already");
        return nullptr;
    }
    UIDialog::cancelModals();
    if (!selectorDsq.isNil()) options.selectorDsq = selectorDsq;

    const auto dialog = make<Magaz>(options);
    if (options.hackable.value_or(false)) {
        dialog->addCornerButton(
            UIButton::create(_l("LABEL.MAGHACK.BT"), "defbt_bugaction",
                             {.label_xoff = shop_looks::kIconButtonLabelShift, .onOk = [] { hackStart(); }}));
    }
    dialog->addCornerButton(options.customActionBt);
    // The second button is raised by one step of 70, which keeps it clear of the first. Either may
    // be null, since addCornerButton ignores that.
    dialog->addCornerButton(options.customActionBt2, kCornerButtonStep);

    zunStateMan::overlayLayer(Constants::UISTATE_USERTASKS)
        ->addChildAlignedA(dialog, uiLayout().magaz_pos, options.xoff, options.yoff);
    UIHinting::addDialogDim(dialog, true, true);
    // MenuBank::openBankMenu closes by this tag, so opening the bank takes the shop down.
    UIDialogUtil::tagContainer(dialog, UIDialogUtil::DIALOGTAGS_PRIMARY);
    UIDialogUtil::modalityLock(dialog, SPRITE_TAG);
    if (options.animate_slide) {
        UIDialogUtil::animateBySlideIn(dialog, {.y_from = shop_looks::kSlideFromY});
    } else {
        UIDialogUtil::animateFromLastButton(dialog, {.anim_fake = dialog_looks::kPopStandIn});
    }
    return dialog;
}

void Magaz::closeMagaz(bool forced) {
    UIDialogUtil::closeContainerByTag(SPRITE_TAG, forced);
}

bool Magaz::isMagazOpen() {
    return static_cast<bool>(UIDialogUtil::getContainer(SPRITE_TAG));
}

// currentUser and readonly are declared before options_ and so are initialised first, while
// options has not yet been moved from. actions_ comes last because it is built from options_.
Magaz::Magaz(MagazOptions options)
    : currentUser(GameDBv3::userOrCurrent(options.user)),
      readonly(!GameDBv3::isCurrentUser(currentUser)),
      options_(std::move(options)),
      actions_(make<TileActions>(*this, options_)) {
    // The background has to exist before updateView, which hangs the tab buttons on it.
    UIDialog::addDialogBg(this, UIDialogUtil::constructBackgroundByStyle(uiLayout().magaz_size.bg_style));
    updateView();
    UIDialog::addDialogBgCloseButton(this);
    if (!options_.title.empty()) UIDialog::addDialogBgTitle(this, options_.title);
    if (options_.balance) addChildAlignedA(getBalanceSheet(), kBalancePlace);

    pinToStage(this);
    startLocalListener(IConstants::EVNT_USER_ARTFCHANGED,
                       Action<const Value&>(whileAlive(this, [](Magaz& dialog) { dialog.updateView(); })));
    // The tile is copied into the callback, so it does not depend on options_ later. It runs as a
    // preliminary tap and, like any other, does nothing in a readonly dialog.
    if (options_.actionOnAppear) {
        zunFunctor::delayCall(kActionOnAppearMs,
                              whileAlive(this, [tile = *options_.actionOnAppear](Magaz& dialog) {
                                  dialog.magazSlotAction(tile, true);
                              }));
    }
}

void Magaz::dispose() {
    // Clearing the members below releases callbacks and sprites that may hold references to this
    // dialog. The local reference keeps the object alive until the method ends.
    const Ref<Magaz> held = this;
    UISprite::dispose();
    // A caller's button that was still waiting to appear is nobody's child.
    unchild(options_.customActionBt);
    unchild(options_.customActionBt2);
    options_ = {};
    tab_buttons_.clear();
    listing_.reset();
}

void Magaz::addCornerButton(const Ref<UISprite>& button, double rise) {
    if (!button) return;
    zunFunctor::delayCall(kCornerButtonDelayMs, whileAlive(this, [button, rise](Magaz& dialog) {
                              UIDialog::getDialogBg(&dialog)->addChildAlignedA(button, kCornerButtonPlace, 0,
                                                                               -rise);
                              BasicAnims::showByAlpha(button, kCornerButtonFadeSec);
                          }));
}

void Magaz::magazSlotAction(const MagazSlot& tile, bool preliminary) {
    if (!readonly) actions_->run(tile, preliminary);
}

void Magaz::updateView(bool preservePage, bool animate) {
    // A caller may still hold a reference to a disposed dialog, whose options and tabs have been
    // cleared.
    if (isDisposed()) return;
    UIHinting::cancelHints();
    updateTabs();
    // The offset is read from the old list before showList replaces it. On the first draw there is
    // no list yet, and the offset is 0.
    showList(buildTiles(), preservePage && listing_ ? listing_->items_offset : 0, animate);
}

void Magaz::updateTabs() {
    // The member is emptied first, so it never refers to a detached button while the new ones are
    // being pushed in tab order.
    for (const Ref<UIButton>& old : std::exchange(tab_buttons_, {})) unchild(old);
    for (int index = 0; index < static_cast<int>(options_.tabs.size()); ++index) {
        // index is captured by value, as the loop goes on changing it. active_tab_ is set before
        // the redraw, because updateTabs and buildTiles read it, and the new page starts at its
        // first tile.
        const auto select = [index](Magaz& dialog) {
            dialog.active_tab_ = index;
            dialog.updateView(false, true);
        };
        const auto button =
            UIButton::create(options_.tabs[index].title, "artkslot_tab", {.onOk = whileAlive(this, select)});
        UIDialog::getDialogBg(this)->addChildAlignedA(button, kFirstTabPlace, kTabStep * index);
        if (index == active_tab_) button->makeDefault();
        tab_buttons_.push_back(button);
    }
}

ContentList Magaz::buildTiles() {
    // Without tabs the selection gets a null tab and depends on the options alone.
    const MagazTab* tab = options_.tabs.empty() ? nullptr : &options_.tabs[active_tab_];
    ContentList tiles;
    for (const MagazSlot& tile : selectTiles(options_, tab, *currentUser)) {
        if (const Ref<UISprite> icon = buildTile(tile)) tiles.push_back(icon);
    }
    // Fills up to a multiple of magaz_slots: with 8 slots, 10 tiles gain 6 placeholders and make
    // 16. An empty list gains none, since 0 % 8 is already 0. The note below is added after this,
    // so it would be the 17th.
    while (options_.fillEmptySlotsWith && tiles.size() % uiLayout().magaz_slots != 0) {
        tiles.push_back(placeholderTile(*options_.fillEmptySlotsWith));
    }
    if (!options_.finalItemNote.empty()) tiles.push_back(noteTile(options_.finalItemNote));
    return tiles;
}

Ref<UISprite> Magaz::buildTile(MagazSlot tile) {
    const TileOffer offer = resolveOffer(tile);
    ArtkIconOptions look = options_.iconParams.value_or(defaultIconParams());
    look.profile_id = offer.profile;
    look.check_requirements_block_reason = offer.block_reason;
    // Only a catalogue tile that is not hacked has its requirements checked; an owned item is
    // exempt.
    look.check_requirements = !tile.artf && !offer.is_hacked;
    look.price_mul = tile.artk_mul;
    look.show_count = tile.artf ? tile.artf->count : 0;
    if (offer.is_hacked) look.iconbase_refpic_norm = "artkslot_base_hacked";
    if (hasSkills(*tile.artk)) look.hint_overloads = skillsHint(tile.artk);
    if (options_.onTapSelection) {
        look.show_price = false;
        look.button_label = _l("LABEL.MAG_ACTION_SELECT");
    }
    // Comes after the selection branch so that it wins: another player's items show no button even
    // in a selector.
    if (readonly) {
        look.show_button = "";
        look.show_price = false;
        look.iconcount_offset = kReadonlyCountOffset;
    }

    // The icon has the last word on profile and lock, after it has been given its action.
    const auto record = std::make_shared<MagazSlot>(std::move(tile));
    // The callback shares the record with this method, so the profile and block reason written to
    // it after the icon is built are the ones a tap will use.
    look.onTap = whileAlive(this, [record](Magaz& dialog) {
        // Copies the function before calling it. A selection may close the dialog, and dispose
        // then clears options_ while the function is still running.
        if (const auto select = dialog.options_.onTapSelection) return select(*record);
        dialog.magazSlotAction(*record, true);
    });
    const Ref<UISprite> icon = ArtkIcon::constructArtkIcon(record->artk->artikul_id, look);
    record->profile_id = look.profile_id;
    record->check_requirements_block_reason = look.check_requirements_block_reason;
    // An id of 57 gives "tile57". Two stacks of one catalogue item get the same name.
    if (icon) icon->name = fmt::format("tile{}", record->artk->artikul_id);
    return icon;
}

void Magaz::showList(ContentList tiles, int first_shown, bool animate) {
    unchild(listing_);
    const UiLayout::ShopList& size = uiLayout().magaz_size;
    listing_ = UIList::create(std::move(tiles), size.width, size.height,
                              {.animation_type = UIList::kContract,
                               .fit_center = true,
                               .item_hh = kTileSize.y,
                               .item_ww = kTileSize.x,
                               .zazor_x = size.gap_x,
                               .zazor_y = size.gap_y});
    listing_->addPageButton({.direction = -1, .fracpos = {0, 0.5, -kPageButtonGap}, .respic = "page_prev"});
    listing_->addPageButton({.direction = 1, .fracpos = {1, 0.5, kPageButtonGap}, .respic = "page_next"});
    listing_->changeOffset(0, first_shown, {.animate_in = animate ? 1 : 0});

    // At the bottom, under the tick of the purchase that caused the redraw.
    const Ref<UISprite> foreground = UIDialog::getDialogFg(this);
    foreground->addChildAt(listing_, 0);
    foreground->moveChildAlignedA(listing_);
}

}  // namespace apsis
