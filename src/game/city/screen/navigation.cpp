// The city's buttons and the ways out of it that they open.
#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/battle/shutters.h"
#include "game/city/main_city.h"
#include "game/city/room_buttons.h"
#include "game/city/screen/caption_plate.h"
#include "game/city/screen/support.h"
#include "game/quests/game_quests.h"
#include "game/quests/game_totz.h"
#include "game/shop/magaz.h"
#include "game/station/station_room.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/toolkit_settings.h"

namespace apsis {
namespace {

// Quick repeated taps give one click sound in this time.
constexpr double kClickSoundGapMs = 500;
constexpr Placement kPlatePos = {0, 0, 71, 24, 0, 0};
constexpr double kPlateLabelX = 90;
constexpr Point kInventoryOffset = {120, 185};
constexpr Point kShopOffset = {120, 245};
constexpr double kPlayLabelY = 60;
constexpr double kSlideDistance = 400;

// An icon with its caption on a plate beside it; both take the tap.
Ref<UIButton> createPlateButton(const std::string& text, std::string_view icon, std::string_view tag,
                                ClickAction action) {
    // The caption is shifted by kPlateLabelX to the right of the icon, where the plate lies under
    // it.
    const Ref<UIButton> button = UIButton::create(text, icon,
                                                  {.color = "sec",
                                                   .label_align = LabelAlign{0, 0.5, 0, 0.5},
                                                   .label_xoff = kPlateLabelX,
                                                   .onOk = std::move(action),
                                                   .size = "def"});
    const Ref<UISprite> plate = addCaptionPlate(*button, "bg_elem3", kPlatePos);
    UIDialogUtil::tagContainer(button, tag);
    // The plate carries the button's tag as well, so a search by tag meets either part.
    UIDialogUtil::tagContainer(plate, tag);
    return button;
}

// Brings a control in from the side after a delay. An empty reference is accepted, because some
// controls are not made for every player.
void slideIn(const Ref<UISprite>& control, double delay_ms, double x_from) {
    if (!control) return;
    // Hidden from the start; otherwise the control would stand in its place during the delay,
    // vanish and then fly in.
    control->setAlpha(0);
    zunFunctor::delayCall(delay_ms, whileAlive(control, [x_from](UISprite& arrived) {
                              arrived.setAlpha(1);
                              BasicAnims::showByFlyFromXY(&arrived, {.x_from = x_from});
                          }));
}

// Common way out to the station and the building site. While a gradient transition is running the
// tap is dropped before the sound, so a double tap neither clicks twice nor starts a second
// transition.
void leaveBehindGradient(std::string_view room, TUser* user) {
    if (Shutters::isStateTranGrad()) return;
    zunSoundEffect::soundPlay(buttonSettings().sound_click, kClickSoundGapMs);
    zunStateMan::startTransition(room, {.grad_animated = true, .user = user}, true);
}

}  // namespace

// The bg_anima layers must exist by now, because most buttons are attached to them. Afterwards the
// button members are set for the flickering, the slide and the arrow.
void MainCity::addButtons() {
    addSiteButtons();
    addShopButtons();
    addStationButton();
    GameQuests::UpdateQQInfo(currentUser);
    addPlayButton();
}

void MainCity::addSiteButtons() {
    building_button_ =
        createPlateButton(_l("LABEL.BUILDST_BT"), "nbgbt_builds", kBuildingButtonTag, &openBuildst);
    bg_anima_rbuttons->addChildAlignedA(building_button_, uiLayout().cityrbt_bt2_pos);
    // Such a beginner gets no sale button, and sale_button_ stays empty; code that uses it must
    // allow for that, as slideIn does.
    if (GameQuests::isUserSuperNoob()) return;
    sale_button_ = createPlateButton(_l("LABEL.MAG_SELLK_FBT"), "nbgbt_kclear", kSaleButtonTag,
                                     [] { Magaz::openOmbsell(); });
    bg_anima_rbuttons->addChildAlignedA(sale_button_, uiLayout().cityrbt_bt3_pos);
}

void MainCity::addShopButtons() {
    inventory_button_ = addInventoryButton(*this, currentUser, kInventoryOffset);
    shop_button_ = UIButton::create(_l("LABEL.MAG_BT"), "def", {.onOk = [] { Magaz::openMagazPre(); }});
    addChildAlignedA(shop_button_, uiLayout().uinfost_pos, kShopOffset.x, kShopOffset.y);
    UIDialogUtil::tagContainer(shop_button_, kShopButtonTag);
    addGlint(shop_button_);
}

// The button is not kept in a member. Its parent layer holds it, and other code finds it by either
// of its two tags.
void MainCity::addStationButton() {
    const Ref<UIButton> station = UIButton::create(_l("LABEL.RETURN_STANC"));
    // The user is read from the city when the button is tapped, not when it is made.
    station->setOnClick(whileAlive(this, [](MainCity& city) { city.openStation(city.currentUser); }));
    bg_anima_rtbuttons->addChildAlignedA(station, uiLayout().cityrbt_toomega_pos);
    UIDialogUtil::tagContainer(station, "city_tostation");
    UIDialogUtil::tagContainer(station, StationRoom::kEntranceTag);
}

void MainCity::addPlayButton() {
    // The label sits 60 below its normal place, to suit the tall picture. The result is kept in
    // play_button_, which onEnterCity reads three seconds after arrival.
    play_button_ = UIButton::create(_l("LABEL.STARTBOJ_BT"), "ugbt_play_big",
                                    {.color = "sec", .label_yoff = kPlayLabelY});
    play_button_->setOnClick(whileAlive(this, [](MainCity& city) { city.openMap(true); }));
    bg_anima_cbuttons2->addChildAlignedA(play_button_, uiLayout().citycbt_play_pos);
    UIDialogUtil::tagContainer(play_button_, kPlayButtonTag);
}

// Building follows 200 ms after the sale and fitting buttons. The opposite signs of the distance
// let the fitting button come from the other side.
void MainCity::slideButtonsIn() {
    slideIn(building_button_, 700, kSlideDistance);
    slideIn(sale_button_, 500, kSlideDistance);
    // The fitting button is looked up by its tag, as the city has no member for it. If it is
    // absent, slideIn returns at once.
    slideIn(UIDialogUtil::getContainer(kFittingButtonTag), 500, -kSlideDistance);
}

void MainCity::openBuildst() {
    leaveBehindGradient(Constants::UISTATE_MAINBUILDST, nullptr);
}

// Unlike the building site, which gets a null user, the station is told whose room to show.
void MainCity::openStation(TUser* user) {
    leaveBehindGradient(Constants::UISTATE_MAINSTATION, GameDBv3::userOrCurrent(user));
}

// Needs a selected capsule with its `artk` filled in, since the id is taken from there. Without a
// selection the tap has no effect.
void MainCity::showZModule() {
    if (!selectedCapsule) return;
    const Value capsule =
        Value::record({{"capsule_id", selectedCapsule->artk->artikul_id}, {"mehanik_mod", false}});
    zunStateMan::startTransition(Constants::UISTATE_MAINZMOD, {.extra = capsule}, true);
}

void MainCity::openBoyBP() {
    // Location 0 is a real one, so only a negative value keeps the menu closed.
    if (GameTotz::totz_location >= 0) GameTotz::totalizatorShowStackerMenu();
}

}  // namespace apsis
