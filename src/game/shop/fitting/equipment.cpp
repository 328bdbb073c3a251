/*
 * Opens the shop dialog as a selector for a capsule's extra weapon or camouflage and carries out
 * the choice. Both selectors use the same removal button, which asks first, then closes the
 * question and the selector, and only then acts. Camouflage is worn through a property that wear
 * and wearPurchase set and send, while a weapon is removed by an item tap. Callbacks that need the
 * room are wrapped in whileAlive, because the player can leave it while a dialog or an answer is
 * pending.
 */
#include "game/shop/fitting/equipment.h"

#include "core/i18n.h"
#include "game/shop/dialog/looks.h"
#include "game/shop/magaz.h"
#include "game/shop/zmod_room.h"
#include "game/social/game_sharing.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kQuestionWidth = 400;

// The tabs appear in this order, each narrowing the camouflage type by one flag.
constexpr std::array<std::pair<const char*, const char*>, 3> kCamouflageTabs = {{
    {"cl_kamu_misc", "TITLE.ZMOD_CAMOUFL_TAB3"},
    {"cl_kamu_omb", "TITLE.ZMOD_CAMOUFL_TAB2"},
    {"cl_kamu_bl", "TITLE.ZMOD_CAMOUFL_TAB1"},
}};

// Builds a new record on each call, so a caller may add conditions to it without touching another
// selector's.
Value ofType(int type) {
    return Value::record({{"type.anyof", Value::list({type})}});
}

Ref<UISprite> cornerButton(const char* label_key, ClickAction action) {
    return UIButton::create(_l(label_key), shop_looks::kActionButton,
                            {.label_xoff = shop_looks::kIconButtonLabelShift, .onOk = std::move(action)});
}

// A button that asks, and then closes the question and the selector.
Ref<UISprite> removalButton(const char* label_key, const char* question_key, const TArtifact& item,
                            const std::function<void()>& remove) {
    // Both dialogs are closed before the removal, which may redraw the room or send a tap. The
    // function is captured by copy, because the parameter is gone by the time the button is
    // pressed.
    const auto accept = [remove] {
        UIDialog::cancelModals();
        Magaz::closeMagaz(true);
        remove();
    };
    // Takes the id by value, so the item need not outlive the button. The question key is kept as
    // a bare pointer and therefore has to be a string literal.
    return cornerButton(label_key, [question_key, id = item.artikul_id, accept] {
        const auto dialog = UIDialog::constructOkDialog(
            {UIHtmlLabel::create(_l(question_key, {{"artk_idd", id}}), kQuestionWidth)},
            dialog_looks::kQuestionBackground,
            {.action_ok = accept, .button_style = dialog_looks::kConfirmationButton, .label_ok = _("OK")});
        UIDialog::addDialogBgTitle(dialog, _l("TITLE.ZMOD_ROOM"));
        UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    });
}

// An empty id takes the camouflage off. The property is set before the changes are sent and the
// view is redrawn, so both work with the new state.
void wear(ZmodRoom& room, std::optional<int> artifact_id) {
    ZmodRoom::setKamufArtf(room.currentUser, artifact_id);
    Core::sendChanges();
    room.updateView(true);
}

// Needs no room: the player may have left it before the answer came.
bool wearPurchase(const MagazAnswer& answer) {
    // A purchase that brought no item only closes the selector. With an item, artk_idd is the
    // plain catalogue id that TileActions::onAnswer puts there, and the lookup below relies on its
    // being found.
    if (answer.artifact_id) {
        ZmodRoom::setKamufArtf(nullptr, answer.artifact_id);
        GameSharing::queueGameEvent(
            Constants::EVNT_CAPCAMUF,
            Value::record({{"artk_title", TArtikul::getArtikulByIdd(answer.artk_idd)->title},
                           {"artk_idd", answer.artk_idd}}));
        Core::sendChanges();
    }
    Magaz::closeMagaz(true);
    // True lets TileActions go on to its own ending after the purchase.
    return true;
}

void openWardrobe(ZmodRoom& room) {
    UIDialog::cancelModals();
    // The selector is closed before the wardrobe opens; the other way round, this call could close
    // the wardrobe.
    Magaz::closeMagaz(true);
    const auto choose = [](ZmodRoom& alive, const MagazSlot& tile) {
        // A tile without an owned item changes nothing and only closes the wardrobe.
        if (tile.artf) wear(alive, tile.artf->artifact_id);
        Magaz::closeMagaz(true);
    };
    // The filter applies to use profiles: an item that fails it gets a refusal, whose text key
    // ends in the filter's title.
    Magaz::openMagaz(ofType(Constants::ARTKTYPE_CAPKAM),
                     {.allowUseflagsDsq = Value::record({{"flags.contain", "noone"}, {"title", "noone"}}),
                      .inventory = true,
                      .onTapSelection = whileAlive(&room, choose),
                      .title = _l("LABEL.INVENTORY"),
                      .user = room.currentUser});
    room.updateView(true);
}

}  // namespace

void openWeaponSelector(const Ref<TArtifact>& fitted) {
    // With massbuy off, a purchase goes out without the quantity question, though using and
    // unblocking still ask. The selector closes as soon as the tap is handled, before its answer.
    MagazOptions options = {.massbuy = false,
                            .onTapAfter = [](const MagazTap&) { Magaz::closeMagaz(true); },
                            .selectorDsq = ofType(Constants::ARTKTYPE_CAPWEAP),
                            .title = _l("LABEL.WEAP_EXTENDR_EDIT")};
    if (fitted) {
        // Needs only the item's id, so unlike the camouflage's removal it works without the room.
        const auto remove = [id = fitted->artifact_id] {
            Core::tapArtifact(TArtikul::makeIdd(id, "del"), 0, {.lock_ui = true});
        };
        options.customActionBt =
            removalButton("LABEL.WEAP_EXTENDR_REM", "LABEL.WEAP_EXTENDR_DEL", *fitted, remove);
    }
    Magaz::openMagaz(nullptr, std::move(options));
}

void openCamouflageSelector(ZmodRoom& room, const Ref<TArtifact>& fitted) {
    // The hook is the one called after the answer, because wearing the purchase takes the id of
    // the new item, which is not known when the tap is sent.
    MagazOptions options = {
        .massbuy = false, .onTapAfterFin = &wearPurchase, .title = _l("LABEL.ZMOD_CAMOUFL_EDIT")};
    for (const auto& [flag, title_key] : kCamouflageTabs) {
        const Value condition = ofType(Constants::ARTKTYPE_CAPKAM);
        condition.set("flags.contain", flag);
        options.tabs.push_back({.dsq = condition, .title = _l(title_key)});
    }
    if (fitted) {
        options.customActionBt =
            removalButton("LABEL.ZMOD_CAMOUFL_REM", "LABEL.ZMOD_CAMOUFL_DEL", *fitted,
                          whileAlive(&room, [](ZmodRoom& alive) { wear(alive, std::nullopt); }));
    }
    // Counts the player's camouflage items, worn or not: with 1 the swap button is left out, with
    // 2 it appears.
    if (room.currentUser->getArtfsByArtkTypes({Constants::ARTKTYPE_CAPKAM}).size() > 1) {
        options.customActionBt2 = cornerButton("LABEL.ZMOD_CAMOUFL_SWAP", whileAlive(&room, &openWardrobe));
    }
    Magaz::openMagaz(nullptr, std::move(options));
}

}  // namespace apsis
