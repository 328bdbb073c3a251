/*
 * Adds shared controls to a room: a button that opens an inventory, and a repeating highlight on a
 * button that exists already. The two functions are independent of each other.
 */
#include "game/city/room_buttons.h"

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "core/i18n.h"
#include "game/city/screen/support.h"
#include "game/shop/magaz.h"
#include "ui/button.h"

namespace apsis {
namespace {

constexpr double kGlintGapSec = 8;
constexpr double kGlintSec = 0.5;

}  // namespace

// The tap action keeps `owner` as a bare pointer, so the user must outlive the button.
Ref<UIButton> addInventoryButton(UISprite& room, TUser* owner, Point offset) {
    const Ref<UIButton> button =
        UIButton::create(_l("LABEL.INVENTORY"), "def", {.onOk = [owner] { Magaz::openInventory(owner); }});
    room.addChildAlignedA(button, uiLayout().uinfost_pos, offset.x, offset.y);
    return button;
}

void addGlint(const Ref<UIButton>& button) {
    if (!hasFullGraphics()) return;
    BasicAnims::decorateWithBlendHighlight(
        button, {.delay = kGlintGapSec, .range = {0, 0.9}, .refpic = "btdef_spark", .time = kGlintSec});
}

}  // namespace apsis
