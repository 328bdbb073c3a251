/*
 * Builds and shows the modal of one building, with either its prizes or the actions that the
 * player can take there. showBuildingDialog reads the building's state, picks the page, and passes
 * the state to the helpers that show scores and prizes. Control returns to the room through two
 * callbacks: an action's button calls doBldEffect with the effect that its slot displays, and the
 * switch calls buildingTap, which comes back here for the other page. Nothing is kept between
 * calls, so the pause between actions is worked out from the visit record each time a page of
 * actions is built.
 */
#include "game/rooms/site/building_dialog.h"

#include "anim/basic_anims.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/rooms/common/looks.h"
#include "game/rooms/common/pictures.h"
#include "game/widgets/artk_icon.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/list.h"

namespace apsis {
namespace {

using Page = BuildstRoom::Page;

constexpr Point kHeadSize = {400, 150};
constexpr double kTextWidth = 520;
constexpr double kInfoGap = 12;
constexpr double kActionsGap = 36;
constexpr double kCaptionWidth = 76;
constexpr Point kSlotSize = {370, 110};
// Wide enough for one slot of 370 in full, with 15 to spare on either side.
constexpr Point kListSize = {400, 110};
constexpr double kSlotIconSize = 84;
constexpr double kSlotTextX = 104;
constexpr double kSlotTextWidth = 256;
constexpr double kPanelTextWidth = 130;
constexpr Placement kHolderPlace = {0, 0.5, 0, -100};
constexpr Placement kControlPlace = {0, 0.5, 0, 75};
constexpr double kHeldPictureScale = 0.43;
constexpr double kFreePictureScale = 0.6;
constexpr double kMarkScale = 0.4;

// Looks the rows up by tag, "bcp2" for corporation 2. The lookup is not limited to this panel, so
// rows that lie elsewhere are passed over. With no matching row there is no arrow.
void pointAtOwnScore(UISprite& panel, int corporation) {
    for (const Ref<UISprite>& row : UIDialogUtil::getContainers(fmt::format("bcp{}", corporation))) {
        if (!panel.contains(row.get())) continue;
        const Ref<UISprite> arrow = centredPicture("page_next", kMarkScale);
        // Measured in the panel's own coordinates, since the arrow becomes the panel's child: 12
        // left of the row and level with its middle.
        const Rect bounds = row->boundsIn(&panel);
        addAt(panel, arrow, {bounds.left() - 12, bounds.center().y});
        BasicAnims::decorateWithUpDown(arrow, 1, -6, 0);
    }
}

Ref<UISprite> createControlPanel(const BuildingState& state, int own_corporation) {
    // The scores are indexed from 0 and the text's names from 1, so corp1 is `scores[0]`.
    const TextParams scores = {
        {"corp1", state.scores[0]}, {"corp2", state.scores[1]}, {"corp3", state.scores[2]}};
    const auto panel = picturePanel(room_looks::kCardBackground);
    panel->addChildAligned(UIHtmlLabel::create(_l("LABEL.STROY_BLDCONTROL1", scores), kPanelTextWidth,
                                               {.size = "small", .wrap = false}),
                           0.5, 0, 0, 16, 0.5, 0);
    panel->addChildAligned(UIHtmlLabel::create(_l("LABEL.STROY_BLDCONTROL2", scores), kPanelTextWidth,
                                               {.align = TextAlign::Left, .wrap = false}),
                           0, 0, 38, 44, 0, 0);
    // Has to come after the labels are added, because a row counts only if the panel already
    // contains it.
    pointAtOwnScore(*panel, own_corporation);
    BasicAnims::decorateWithFlickering(panel, {.highlight = 0.2, .highlight_pingpong_speed = 100});
    return panel;
}

Ref<UISprite> createHolderPanel(const Value& building, int leader) {
    const auto panel = picturePanel("infoslot3");
    addAt(*panel,
          centredPicture(building["position_url"].textOr(), leader ? kHeldPictureScale : kFreePictureScale),
          Point(panel->ww(), panel->hh()) / 2);
    // Without a holder the larger picture stands alone. Leaving here also keeps `leader - 1` below
    // from becoming -1.
    if (leader == 0) return panel;
    const auto caption = UIHtmlLabel::create(_l("LABEL.STROY_BLDCONTROL3"), kCaptionWidth, {.size = "small"});
    panel->addChildAligned(caption, 0.5, 1, -12, -18);
    addAt(*panel, centredPicture(Corporations::corporationLogo(leader - 1), kMarkScale),
          Point(panel->ww() - 16, panel->hh() - 18));
    return panel;
}

// The part about the holder stays empty when nobody holds the building, and its time stays empty
// when `next_ts` is not above zero. The template gets its parameters in either case.
std::string describePrizes(const Value& building, const BuildingState& state) {
    std::string leader;
    if (state.corp_win > 0) {
        const std::string until =
            zunTimeUtil::formatDateTimeFromTs(state.next_ts, _("TEMPLATE.DATE_READABLE"));
        leader =
            _l("LABEL.STROY_BLDPRIZE_CW", {{"cwlogo", Corporations::smallCorporationLogo(state.corp_win - 1)},
                                           {"cwname", _l(fmt::format("LABEL.CORPNAME{}RP", state.corp_win))},
                                           {"time", state.next_ts > 0 ? until : std::string()}});
    }
    return _l("LABEL.STROY_BLDPRIZE", {{"description_cw", leader},
                                       {"description", building["description"]},
                                       {"bonus_loot", building["prizes"].toText()}});
}

Ref<UISprite> createActionSlot(BuildstRoom& room, const Value& building, const Value& action) {
    const auto slot = picturePanel("bld_action_slot");
    slot->name = "action_" + action["_id"].textOr();
    slot->addChildAligned(fittedPicture(action["icon_url"].textOr(), kSlotIconSize, kSlotIconSize), 0, 0.5,
                          kSlotTextX / 2);
    const auto addLine = [&](const std::string& text, double y, const Value& size) {
        slot->addChildAligned(
            UIHtmlLabel::create(text, kSlotTextWidth, {.align = TextAlign::Left, .size = size}), 0, 0,
            kSlotTextX, y, 0, 0.5);
    };
    const TextParams offer = {{"title", action["title"]}, {"price_idd", action["price"].textOr()}};
    addLine(_l("LABEL.STROY_ACTINF1", offer), 21, "def");
    // With a minimum of 5, a player of level 4 sees the title and the level needed, and level 5
    // unlocks it. An action without a minimum counts as 0. The return comes before the effect is
    // drawn, so a locked slot has neither numbers nor a button.
    if (action["min_level"].intOr(0) > room.currentUser->level) {
        addLine(_l("LABEL.STROY_CLOSEDLVL", {{"lvl", action["min_level"]}}), 62, "def");
        return slot;
    }

    // Drawn once per slot, for both the text and the button. The button keeps this very copy, so
    // the player gets the points that were on display even if a new draw has become due since.
    const BuildingEffect effect = room.getBldEffect(building, action);
    // The first entry of `effects` names the kind of effect and completes the text's key, so a new
    // kind needs a text of its own. The numbers come from textParams.
    addLine(_lh("LABEL.STROY_ACTEFF:" + action["effects"][0].textOr(), effect.textParams(), ""), 49, "small");
    addLine(_l("LABEL.STROY_ACTINF2", offer), 84, "small");
    const auto act =
        whileAlive(&room, [=](BuildstRoom& site) { site.doBldEffect(building, action, effect); });
    slot->addChildAligned(UIButton::create(_l("LABEL.STROY_DOACT"), "artkslot_btn", {.onOk = act}), 1, 1, -10,
                          -7, 1, 1);
    return slot;
}

Ref<UISprite> createActionList(BuildstRoom& room, const Value& building) {
    ContentList slots;
    for (const Value& id : building["actions"].items()) {
        const Value action = findBuildingAction(id.textOr());
        // An id with no known action is skipped, so an outdated entry costs its own slot and not
        // the list.
        if (!action.isNil()) slots.push_back(createActionSlot(room, building, action));
    }
    // Null stands for no list, just as the info page puts null in the same place of the dialog.
    if (slots.empty()) return nullptr;
    const auto list = UIList::create(std::move(slots), kListSize.x, kListSize.y,
                                     {.animation_type = UIList::kSlide,
                                      .fit_center = true,
                                      .item_hh = kSlotSize.y,
                                      .item_ww = kSlotSize.x,
                                      .zazor = 10});
    list->addPageButton({.direction = -1, .fracpos = {0, 0.5, -20}, .respic = "page_prev"});
    list->addPageButton({.direction = 1, .fracpos = {1, 0.5, 20}, .respic = "page_next"});
    return list;
}

// The list or, while the player has to wait, a panel that says for how long.
Ref<UISprite> createActions(BuildstRoom& room, const Value& building) {
    const Value last = BuildstRoom::visitRecord(room.currentUser, BuildstRoom::idOf(building))["last_act_ts"];
    // The setting is in hours and falls back to one.
    const int pause =
        GameDBv3::getUserGameParamI(nullptr, "_sworld_actions_mindelay_h", 1) * GameDBv3::TIMEOUT_HR2SEC;
    // Added in 64 bits, so a late timestamp plus the pause cannot overflow an int. If the last
    // action was at 1000, the pause is 3600 and it is now 4000, then 600 seconds are left.
    const std::int64_t left =
        std::int64_t{last.toInt()} + pause - GameDBv3::getUserServerTs(room.currentUser);
    // A player who has not acted here has no timestamp and gets the list at once; so does one
    // whose pause ends this very second.
    if (last.isNil() || left <= 0) return createActionList(room, building);

    const auto panel = picturePanel("bld_action_slot");
    panel->addChildAligned(UIHtmlLabel::create(
        _l("LABEL.STROY_ACTINF_NOTSOFAST", {{"next_act_ts", ArtkIcon::getRashodnikSpanHint(left)}}),
        kSlotSize.x - 40));
    return panel;
}

// Goes through buildingTap, so the room's checks on opening run again at each switch. The last
// argument, `true`, skips the prize offer and reopens the dialog in place.
Ref<UIButton> createSwitch(BuildstRoom& room, const Value& building, Page to) {
    const auto open =
        whileAlive(&room, [building, to](BuildstRoom& site) { site.buildingTap(building, to, true); });
    return UIButton::create(_l(to == Page::kActions ? "LABEL.STROY_UPDCTRL" : "LABEL.STROY_UPDINFO"), "def",
                            {.onOk = open});
}

}  // namespace

void showBuildingDialog(BuildstRoom& room, const Value& building, Page page, bool in_place) {
    const BuildingState state = room.getBldState(building);
    const bool is_contested = BuildstRoom::isContested(building);
    // The info page needs a contested building whose state is active. If either is missing, a
    // request for that page falls through to the actions, and no switch is added.
    const bool has_info = is_contested && state.active;
    const bool shows_info = has_info && page == Page::kPrizeOrInfo;
    // Closes the page that the switch was pressed on, so the new one does not lie on top of it.
    UIDialog::cancelModals();

    const std::string head = building["innerview_url"].textOr(_lh("TUTORIAL.QUEST1_IMAGE"));
    const std::string text = shows_info ? describePrizes(building, state) : building["description"].textOr();
    const double gap = shows_info ? kInfoGap : kActionsGap;
    // The actions are created just for their own page, so the info page draws no effects.
    const auto dialog = UIDialog::constructOkDialog(
        {fittedPicture(head, kHeadSize.x, kHeadSize.y), gap, UIHtmlLabel::create(text, kTextWidth), gap,
         shows_info ? nullptr : createActions(room, building)},
        dialog_looks::kTallBackground, {.no_cancel = true});
    UIDialog::addDialogBgCloseButton(dialog);
    UIDialog::addDialogBgTitle(
        dialog, building["title"].textOr() + (zunConfigs::IS_DEBUG ? "/" + BuildstRoom::idOf(building) : ""));
    const Ref<UISprite> front = UIDialog::getDialogFg(dialog);
    front->addChildAlignedA(createHolderPanel(building, state.corp_win), kHolderPlace);
    // The scores depend on the contest alone, so they also show while the state is inactive and
    // the switch is absent.
    if (is_contested) {
        front->addChildAlignedA(createControlPanel(state, BuildstRoom::corporationOf(room.currentUser)),
                                kControlPlace);
    }
    if (has_info) {
        UIDialog::addDialogBottomControl(
            dialog, createSwitch(room, building, shows_info ? Page::kActions : Page::kPrizeOrInfo), 1);
    }

    if (in_place) UIButton::getLastActiveTapZone();
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    UIHinting::addDialogDim(dialog, true, true);
}

}  // namespace apsis
