// What a caller can choose about the shop's dialog, and the record of one of its tiles.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/artikul.h"
#include "game/widgets/artk_icon.h"

namespace apsis {

class TUser;

// A catalogue entry on offer or, with `artf`, an owned item.
struct MagazSlot : ItemSlot {
    std::string profile_id;  // What a tap does. The listing decides it; `actionOnAppear` brings its own.
    bool allow_autouse = false;
    int artk_cnt = 1;
    double artk_mul = 1;
    std::optional<int> capacity_freespace;  // The most that the count dialog offers.
    std::optional<std::string> check_requirements_block_reason;
    bool no_massbuy = false;
    std::optional<std::string> profile_id_lock;  // In place of the profile that the listing would choose.
};

struct MagazTab {
    Value dsq;
    std::optional<bool> inventory;  // Whether the page lists owned items, whatever the dialog's mode.
    std::string title;
};

// Of a tap that is about to go out or has just gone: for an owned item its catalogue id and its reference,
// and otherwise the catalogue reference and nothing. A tap that could not be sent has neither.
struct MagazTap {
    std::string artk_idd;
    std::string artf_idd;
    std::string profile;
};

// Of a tap that the server has accepted: the catalogue id and the artifact id of the item that it made, and
// otherwise the catalogue reference and nothing.
struct MagazAnswer {
    std::string artk_idd;
    std::optional<int> artifact_id;
    std::string profile;
};

struct MagazOptions {
    std::optional<MagazSlot> actionOnAppear;  // Acted on as if tapped, once the dialog is open.
    bool added_inventory = false;             // The owned items, and the entries of which none is owned.
    // Filters, of which any one clause must hold. The first takes the second's place for catalogue tiles.
    Value allowShowflags4ArtkDsq;
    Value allowShowflagsDsq;
    Value allowUseflagsDsq;  // What may be used; its `title` names the text of the refusal.
    bool animate_slide = false;
    bool balance = false;
    Ref<UISprite> customActionBt;
    Ref<UISprite> customActionBt2;
    TArtikul* fillEmptySlotsWith = nullptr;
    std::string finalItemNote;  // A last tile, which leads to the building site.
    std::optional<bool> hackable;
    std::optional<ArtkIconOptions> iconParams;
    bool inventory = false;
    bool massbuy = true;  // False buys and sells at the first tap.
    std::function<void(const MagazTap& tap)> onTapAfter;
    // It may run after the dialog has closed. False spares the player the tick and the offer to use the item.
    std::function<bool(const MagazAnswer& answer)> onTapAfterFin;
    std::function<bool(const MagazTap& tap)> onTapBefore;       // False cancels the tap.
    std::function<void(const MagazSlot& tile)> onTapSelection;  // In place of the tiles' actions.
    std::vector<MagazSlot> selectorAdditional;
    Value selectorDsq;  // Everything by default.
    std::vector<MagazTab> tabs;
    std::string title;
    TUser* user = nullptr;  // Another player's items can only be looked at.
    int xoff = 0;
    int yoff = 0;
};

}  // namespace apsis
