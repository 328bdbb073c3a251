// The one dialog in which items are tiles to act on: the shop, an inventory, and the selectors of other
// rooms. What it lists and what a tap does are in dialog/; its bases are the crystal sale and the shop hack.
//
//     Magaz::openMagaz(mailable,
//                      {.inventory = true, .onTapSelection = attach, .title = _l("LABEL.INVENTORY")});
#pragma once

#include <vector>

#include "display/sprite.h"
#include "game/shop/crystal_sale.h"
#include "game/shop/magaz_options.h"
#include "game/shop/shop_hack.h"

namespace apsis {

class TileActions;
class UIButton;
class UIList;

class Magaz : public UISprite, public CrystalSale, public ShopHack {
public:
    static constexpr const char* SPRITE_TAG = "magaz";

    // Null while another one is open. A condition that is given replaces that of the options.
    static Ref<Magaz> openMagaz(const Value& selectorDsq, MagazOptions options = {});
    // The main shop, unless the player is too new or has a virus.
    static void openMagazPre();
    static void openMainMagaz(MagazOptions options = {});
    static void openInventory(TUser* user);
    // With the dialog's animation, unless it is forced.
    static void closeMagaz(bool forced = false);
    static bool isMagazOpen();

    // The current player's money as it is now.
    static Ref<UISprite> getBalanceSheet(bool withBankBt = true);
    // Whether the tile asks how many.
    static bool isMagazSlotMassbuy(const MagazSlot& tile);

    explicit Magaz(MagazOptions options);

    void updateView(bool preservePage = true, bool animate = false);
    // A preliminary run asks first, where the tile's profile calls for that.
    void magazSlotAction(const MagazSlot& tile, bool preliminary);

    void dispose() override;

    TUser* const currentUser;
    const bool readonly;

private:
    void addCornerButton(const Ref<UISprite>& button, double rise = 0);
    void updateTabs();
    ContentList buildTiles();
    Ref<UISprite> buildTile(MagazSlot tile);
    void showList(ContentList tiles, int first_shown, bool animate);

    MagazOptions options_;
    Ref<TileActions> actions_;
    int active_tab_ = 0;
    std::vector<Ref<UIButton>> tab_buttons_;
    Ref<UIList> listing_;
};

}  // namespace apsis
