/*
 * Shows the room of one capsule and keeps the player's choice of camouflage. The constructor
 * builds the fixed frame, then updateView replaces content_ according to the mode and passes the
 * fitted abilities on to updateCapsulePicture, which keeps content2_ where it can. Changed
 * artifacts and a change of mode both come back through updateView(true). The static getters need
 * no room, but getKamufArtf may write the stored choice while reading it.
 */
#include "game/shop/zmod_room.h"

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "game/battle/battle_item_player.h"
#include "game/city/room.h"
#include "game/shop/dialog/looks.h"
#include "game/social/u_friends.h"
#include "game/social/u_info.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// The artifact id of the camouflage in use; 0 until one is chosen.
constexpr char kCamouflageProp[] = "camuf_artf";
// Differs from 0: a negative id ends the search in getKamufArtf, while 0 lets it fall back to a
// camouflage the player owns.
constexpr int kTakenOff = -1;

constexpr double kPingTickMs = 100;
constexpr double kHelpArrowDelayMs = 500;
constexpr double kContentRise = 20;

constexpr Point kCapsuleBox = {150, 230};
constexpr Point kCapsuleBoxShift = {44, -14};
constexpr double kCapsuleCentreY = 160;
constexpr double kCapsuleTitleWidth = 120;
constexpr double kBareCapsuleTilt = -0.2;
constexpr double kDisguiseScale = 0.8;

constexpr double kPilotScale = 0.47;
constexpr double kPilotBobSeconds = 5;
// From the card's centre down to the face's reference point.
constexpr double kPilotDrop = 56;
constexpr double kPilotShiftX = -15;

}  // namespace

bool ZmodRoom::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    return controlRoom<ZmodRoom>(phase, state, params, {.assets = &stateAssetsList, .indicator = "zmodroom"});
}

std::vector<std::string> ZmodRoom::stateAssetsList(TransitionParams& params) {
    return nothingToPreload(params);
}

Ref<TArtifact> ZmodRoom::getKamufArtf(TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    if (!user) return nullptr;
    const int chosen = GameDBv3::getUserSrvPropI(user, kCamouflageProp);
    // Taking the camouflage off is a choice too, so owned ones are not offered in its place.
    if (chosen < 0) return nullptr;

    Ref<TArtifact> item = user->getArtf(chosen);
    if (!item) {
        const TArtifact::List owned = user->getArtfsByArtkTypes({Constants::ARTKTYPE_CAPKAM});
        if (owned.empty()) return nullptr;
        item = owned.back();
        // The fallback is stored at once, so that the next call finds it by its id and a later
        // purchase does not displace it.
        setKamufArtf(user, item->artifact_id);
    }
    // The fallback is tested here as well, so nothing without the flag is returned. Such an item
    // turns the stored choice into kTakenOff, and later calls then stop at the negative id.
    if (item->getArtikul()->hasFlag("cl_kamu")) return item;
    setKamufArtf(user, std::nullopt);
    return nullptr;
}

void ZmodRoom::setKamufArtf(TUser* user, std::optional<int> artifact_id) {
    GameDBv3::setUserSrvPropI(user, kCamouflageProp, artifact_id.value_or(kTakenOff));
}

TArtikul* ZmodRoom::getActiveMehanArtk(const TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    if (const Ref<TArtifact> hired = user ? user->getArtfByArtkUniqness("mehan") : nullptr)
        return hired->getArtikul();
    // Reached when no mechanic is owned and also when there is no user at all.
    return TArtikul::getArtikulByDsq(Value::record({{"flags.contain", "cl_default_mehan"}}));
}

ZmodRoom::ZmodRoom(const TransitionParams& params)
    : currentUser(GameDBv3::userOrCurrent(params.user)),
      capsule_id(params.extra["capsule_id"].intOr(0)),
      mehanik_mod(params.extra["mehanik_mod"].truthy()),
      zmod_fg_(UISprite::wrapAround("zmod_fg")) {
    UFriends::activePageShowWikiHelp = mehanik_mod ? "robocapsule-upgrades" : "robocapsule-kchip";
    addRoomBackdrop(*this);
    // wrapAround may yield nothing, but the content and the capsule's picture are both hung on
    // this sprite, so an empty one takes its place.
    if (!zmod_fg_) zmod_fg_ = UISprite::create();
    zmod_fg_->freezeDimensions();
    addChildAlignedA(zmod_fg_, uiLayout().trofy_main_cpos);

    uiFriends = make<UFriends>(this, params);
    uiUserInfo = make<UInfo>(this, params);
    UFriends::createUpperPanel(this,
                               _l(mehanik_mod ? "TITLE.UPPERP.MEHANIC_ROOM" : "TITLE.UPPERP.ZMOD_ROOM"));
    const auto back =
        UIButton::create(_l("LABEL.RETURN_HOME"), "def",
                         {.onOk = [] { zunStateMan::startTransition(Constants::UISTATE_MAINCITY); }});
    addChildAlignedA(back, uiLayout().station_close_pos);
    back->makeEscButton();

    startLocalListener(IConstants::EVNT_USER_ARTFCHANGED,
                       Action<const Value&>(whileAlive(this, [](ZmodRoom& room) { room.updateView(true); })));
    startLocalTimer_tf(kPingTickMs, &Core::checkUserPings, "ZmodRoom_onTimer");
    updateView(true);
    zunMixins::STAT_HIT({.manual = true, .page = "show/zmod/open"});
    // The room can be closed before the delay is over; whileAlive ties the call to its lifetime.
    zunFunctor::delayCall(kHelpArrowDelayMs, whileAlive(this, &ZmodRoom::pointAtHelp));
}

ZmodRoom::~ZmodRoom() = default;

// The mode is read when the delay ends, so a switch made in the meantime decides which hint
// appears.
void ZmodRoom::pointAtHelp() const {
    if (GameTutorial::isTutorialActive()) return;
    GameTutorial::nagButtonById(UIDialogUtil::getContainer(UFriends::kHelpButtonTag),
                                mehanik_mod ? "CapsulesMehanic" : "CapsulesKChip");
}

void ZmodRoom::setMechanicMode(bool on) {
    mehanik_mod = on;
    // updateView draws the fitting view only while this is negative. A page number left over from
    // the mechanics' overview would leave the content empty.
    if (!on) active_slot_num = -1;
    updateView(true);
}

void ZmodRoom::updateView(bool reset) {
    unchild(content_);
    content_ = UISprite::create();
    const CapsuleAbilities fitted = BattleItemPlayer::getCapsuleAbils(currentUser, capsule_id);
    if (mehanik_mod) {
        updateViewMehanic(*content_, fitted.mechanic);
    } else if (active_slot_num < 0) {
        updateViewZmod(*content_, fitted);
    }
    zmod_fg_->addChildAlignedA(content_, uiLayout().trofy_mnlayr_cpos, 0, -kContentRise);
    updateCapsulePicture(fitted, reset);
}

void ZmodRoom::updateCapsulePicture(const CapsuleAbilities& fitted, bool reset) {
    const int camouflage_id = fitted.camouflage ? fitted.camouflage->artifact_id : 0;
    // Without a reset only another camouflage id leads to a new picture; a different weapon or
    // mechanic shows after a reset.
    if (content2_ && !reset && camouflage_id == shown_camouflage_) return;
    // Emptied before the capsule is looked up: an unknown capsule_id leaves no outdated picture
    // behind, and the next call tries again.
    unchild(std::exchange(content2_, nullptr));
    const TArtikul* capsule = TArtikul::getArtikulById(capsule_id);
    if (!capsule) return;

    const TArtikul* mechanic = getActiveMehanArtk(currentUser);
    const CapsulePicture picture = BattleItemPlayer::constructCapUI(
        capsule_id, true,
        BattleItemPlayer::getDriverUi(currentUser->ref_nick, mechanic ? mechanic->artikul_id : 0), true,
        fitted.camouflage ? fitted.camouflage->getArtikul() : nullptr);
    const auto figure = UISprite::create();
    picture.addTo(*figure);
    // Only a capsule without camouflage is tilted.
    if (!fitted.camouflage) picture.body->setRotation(kBareCapsuleTilt);
    // The first key of the weapon's ability names what is drawn on the body; without an extra
    // weapon the name is empty.
    const std::vector<std::string> weapons =
        fitted.extra_weapon ? fitted.extra_weapon->getArtikul()->ability.keys() : std::vector<std::string>();
    BattleItemPlayer::addCapUIWeapon(capsule, picture.body,
                                     weapons.empty() ? std::string() : weapons.front());
    if (!picture.showsOwnBody()) figure->setScale(kDisguiseScale);
    // In the box of 150 by 230 this puts the figure at x = 150 / 2 = 75 and y = 160, below the
    // title at the top edge.
    figure->setPosition(kCapsuleBox.x / 2, kCapsuleCentreY);

    content2_ = UISprite::create();
    content2_->freezeDimensions(kCapsuleBox.x, kCapsuleBox.y);
    content2_->addChild(figure);
    content2_->addChildAligned(
        UIHtmlLabel::create(capsule->title, kCapsuleTitleWidth, {.font = "title", .size = "big"}), 0.5, 0);
    shown_camouflage_ = camouflage_id;
    zmod_fg_->addChildAlignedA(content2_, uiLayout().trofy_inv2_cpos, kCapsuleBoxShift.x, kCapsuleBoxShift.y);
}

Ref<UISprite> ZmodRoom::constructPilotCard(const TArtikul* mechanic, double bob) const {
    const auto card = UIDialog::constructDialog({}, shop_looks::kCardBackground);
    const Ref<UISprite> pilot = BattleItemPlayer::constructVeskUI(
        TArtikul::getArtikulById(capsule_id), mechanic, currentUser->ref_nick, {.center_yoff = 0});
    // The card is returned even without a pilot, so the caller gets a sprite in either case.
    if (!pilot) return card;
    pilot->setScale(kPilotScale);
    // On a card of 200 by 300 the pilot's reference point lies at x = 100 - 15 = 85 and y = 150 +
    // 56 = 206.
    pilot->setPosition(card->ww() / 2.0 + kPilotShiftX, card->hh() / 2.0 + kPilotDrop);
    card->addChild(pilot);
    BasicAnims::decorateWithUpDown(pilot, kPilotBobSeconds, 0, bob);
    return card;
}

}  // namespace apsis
