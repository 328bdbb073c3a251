/*
 * Assembles the panel with the selected capsule, the strip of owned capsules and the fitting
 * button, or a notice for a player who has none. The constructor builds everything once, and there
 * is no update method: a different capsule takes a new panel. Taps are passed on to the city
 * through callbacks that hold the city, not the panel.
 */
#include "game/city/panels/capsule_panel.h"

#include "anim/basic_anims.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/battle/capsule_builders.h"
#include "game/battle/constants_zq.h"
#include "game/city/main_city.h"
#include "game/shop/zmod_room.h"
#include "game/widgets/artk_icon.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr Point kStripPos = {225, 42};
constexpr Point kCapsulePos = {175, 70};
constexpr Point kFittingButtonPos = {100, 105};
constexpr double kStripScale = 0.5;
constexpr int kStripLimit = 15;
// Up to three capsules stand 70 apart, four or more 40 apart. The strip is drawn at half scale, so
// that makes 35 and 20 on the panel.
constexpr std::size_t kRoomyStripLimit = 3;
constexpr int kRoomyStep = 70;
constexpr int kTightStep = 40;
constexpr double kCapsuleTilt = -0.2;
constexpr double kDisguisedScale = 0.8;

constexpr double kNoticeBackingX = 50;
constexpr double kNoticeTextWidth = 130;
constexpr Point kNoticeTextPos = {65, 15};
constexpr Point kFreeCapsulesButtonPos = {125, 180};

// The extra weapon is shown only while its timed effect is active, and then by the first key of
// its abilities. With no artifact, no effect or no abilities the default weapon is shown.
std::string shownWeapon(const TUser& user) {
    const Ref<TArtifact> extra = user.getArtfByArtkUniqness("weap");
    if (extra && GameDBv3::getUserTimedEffects(&user).has(ConstantsZQ::ABILS_DOPWEAP)) {
        const std::vector<std::string> abilities = extra->getArtikul()->ability.keys();
        if (!abilities.empty()) return abilities.front();
    }
    return ConstantsZQ::ABILS_DEFAULT;
}

}  // namespace

CapsulePanel::CapsulePanel(MainCity& city, const TArtikul& selected, const std::vector<ItemSlot>& owned) {
    addStrip(city, owned);
    addCapsule(city, selected);

    const Ref<UIButton> fitting =
        UIButton::create(_l("LABEL.MAIN_INFOPANEL.ORBBT"), "defbt_zmod",
                         {.label_xoff = -25, .onOk = whileAlive(&city, &MainCity::showZModule)});
    fitting->setPosition(kFittingButtonPos);
    addChild(fitting);
    UIDialogUtil::tagContainer(fitting, MainCity::kFittingButtonTag);
}

// Relies on capsuleicon_, which the constructor has set by the time anyone can call this.
void CapsulePanel::slideCapsuleIn() {
    BasicAnims::showByFlyFromXY(capsuleicon_, {.x_from = 20});
}

void CapsulePanel::addStrip(MainCity& city, const std::vector<ItemSlot>& owned) {
    // Bound to the city because choosing a capsule replaces this panel, so the callback must not
    // depend on it.
    const auto select = [](MainCity& alive, const ArtkIconEntry& tapped) {
        alive.selectCapsuleType(true, ItemSlot{tapped.artk, tapped.artf});
    };
    const Ref<UISprite> strip = ArtkIcon::constructArtkIcons(
        ArtkIcon::entriesOf(owned), {.item_ww = owned.size() > kRoomyStripLimit ? kTightStep : kRoomyStep,
                                     .max_visible = kStripLimit,
                                     .onTap = whileAlive(&city, select)});
    strip->setScale(kStripScale);
    strip->setPosition(kStripPos);
    addChild(strip);
}

// Draws the capsule as the user has it equipped: camouflage, driver and weapon come from the
// current user, and only the capsule type comes from the argument. Without an active mechanic the
// driver is an empty string.
void CapsulePanel::addCapsule(MainCity& city, const TArtikul& capsule) {
    TUser& user = *Core::getCurrentUser();
    const Ref<TArtifact> camouflage = ZmodRoom::getKamufArtf(&user);
    const TArtikul* mechanic = ZmodRoom::getActiveMehanArtk(&user);
    const std::string driver =
        mechanic ? CapsuleBuilders::getDriverUi(user.ref_nick, mechanic->artikul_id) : "";
    const CapsulePicture picture = CapsuleBuilders::constructCapUI(
        capsule.artikul_id, true, driver, true, camouflage ? camouflage->getArtikul() : nullptr);

    capsuleicon_ = UISprite::create("capsuleicon");
    CapsuleBuilders::addCapUIBullets(&capsule, capsuleicon_, ConstantsZQ::ABILS_DEFAULT);
    picture.addTo(*capsuleicon_);
    // In radians, about 11 degrees. A camouflaged capsule stays level.
    if (!camouflage) picture.body->setRotation(kCapsuleTilt);
    // Attached to the body rather than to the icon, so the weapon tilts along with it.
    CapsuleBuilders::addCapUIWeapon(&capsule, picture.body, shownWeapon(user), 0);
    if (!picture.showsOwnBody()) capsuleicon_->setScale(kDisguisedScale);

    capsuleicon_->setPosition(kCapsulePos);
    addChild(capsuleicon_);
    // Some pictures have no left leg; the body then takes the taps.
    const Ref<UISprite>& handle = picture.left_leg ? picture.left_leg : picture.body;
    UIButton::addOnTap(handle, whileAlive(&city, &MainCity::showZModule), {.useHandCursor = true});
}

// The button only sends the request to the server. The notice does not remove itself, so its owner
// has to replace it.
Ref<UISprite> createNoCapsulesNotice(int level) {
    const Ref<UISprite> notice = UISprite::create();
    notice->addChild(UISprite::wrapAround("bg_mehan_cs30_t30", kNoticeBackingX, 0));

    const Ref<UIHtmlLabel> text =
        UIHtmlLabel::create(_l("LABEL.MAIN_INFOPANEL.NOCAPSLS", {{"level", level}}), kNoticeTextWidth,
                            {.align = TextAlign::Left, .color = "def", .shadow = 1, .size = "small"});
    notice->addChildAligned(text, 0, 0, kNoticeTextPos.x, kNoticeTextPos.y, 0, 0);

    const Ref<UIButton> ask = UIButton::create(_l("LABEL.MAIN_INFOPANEL.CAPSL_GET"), "def",
                                               {.onOk = [] { GameServer::addDailyCapsules(); }});
    notice->addChildAligned(ask, 0, 0, kFreeCapsulesButtonPos.x, kFreeCapsulesButtonPos.y);
    return notice;
}

}  // namespace apsis
