// Which capsule goes to battle, and what stands in the city when there is none.
#include "assets/layout.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/city/main_city.h"
#include "game/city/panels/capsule_panel.h"
#include "game/city/screen/support.h"
#include "game/social/game_sharing.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/button.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

constexpr char kStoredChoice[] = "ui_capartkid";
// The server prop that counts the building site's prizes, and the screen's flag that it has hinted at them.
constexpr char kBuildingPrizes[] = "bld_prizes_wins";
constexpr double kHintDelayMs = 1000;
constexpr double kStopLabelY = 45;
constexpr Point kNoticeShift = {100, 25};

// Of several stacks of one kind the last is taken.
std::optional<ItemSlot> pickCapsule(const std::vector<ItemSlot>& owned, int preferred_id) {
    // Searched from the back, but the fallback is the first stack. Of kinds 5, 7, 5 a preference
    // for 5 gives the third stack, and one for 9 gives the first.
    for (auto capsule = owned.rbegin(); capsule != owned.rend(); ++capsule) {
        if (capsule->artk->artikul_id == preferred_id) return *capsule;
    }
    if (owned.empty()) return std::nullopt;
    return owned.front();
}

// Runs after a delay, so it looks again for a tutorial or dialog that has opened meanwhile. In
// that case nothing is marked, and a later call can still give the hint.
void sendToBuildingSite(MainCity& city) {
    if (city.anydata[kBuildingPrizes].truthy() || GameTutorial::isTutorialActive() ||
        UIDialogUtil::modalityIsLocked(&city))
        return;
    // Marks this screen even if the process has had its hint already.
    city.anydata.set(kBuildingPrizes, 1);
    if (firstTimeInProcess(kSentToBuildFlag))
        GameTutorial::showTutorById("TUTORIAL.BLDST_A", {.prob = GameTutorial::PROB_EVERY_TIME});
}

}  // namespace

// An item passed in wins. Otherwise the kind of the current capsule is looked for among those
// owned, then the remembered kind. The search goes by kind because the stack held before may have
// been used up.
void MainCity::selectCapsuleType(bool manual_change, std::optional<ItemSlot> item) {
    TUser& user = *Core::getCurrentUser();
    // Zero means that no kind is remembered; the stored choice is read at most once a process.
    if (selectedCapsule_last_artkid == 0 && firstTimeInProcess("__selectedCapsule_last_artkid_init"))
        selectedCapsule_last_artkid = GameDBv3::getUserSrvPropI(&user, kStoredChoice);

    const std::vector<ItemSlot> owned =
        user.getArtfsByDsq(Value::record({{"type.eq", Constants::ARTKTYPE_CAPSL}}));
    if (!item)
        item = pickCapsule(owned,
                           selectedCapsule ? selectedCapsule->artk->artikul_id : selectedCapsule_last_artkid);
    selectedCapsule = item;
    selectedCapsule_last_artkid = item ? item->artk->artikul_id : 0;

    updateViewSectorIcons(-1);
    // Stores 0 when no capsule is left.
    GameDBv3::setUserSrvPropI(&user, kStoredChoice, selectedCapsule_last_artkid);
    // The member is emptied before the removal runs, so nothing that the removal sets off finds
    // the old panel there.
    unchild(std::exchange(selectdcapsula_, nullptr));
    play_button_->setVisible(item.has_value());
    if (!item) return showNoCapsules();

    const Ref<CapsulePanel> panel = make<CapsulePanel>(*this, *item->artk, owned);
    selectdcapsula_ = panel;
    bg_anima_lbuttons->addChildAlignedA(panel, uiLayout().citylbt_caps_pos);
    if (manual_change) panel->slideCapsuleIn();
}

void MainCity::showNoCapsules() {
    // The hint is for players who have no building prizes yet, and is left out when a battle is to
    // start by itself.
    if (GameDBv3::getUserSrvPropN(nullptr, kBuildingPrizes) == 0 && !BATTLE2AUTOSTART)
        zunFunctor::delayCall(kHintDelayMs, whileAlive(this, &sendToBuildingSite));

    const Ref<UIButton> stop =
        UIButton::create(_l("LABEL.STARTBOJ_BT"), "ugbt_stop", {.color = "sec", .label_yoff = kStopLabelY});
    stop->setOnClick([] { GameSharing::queueInfoPage(_lh("INFOPAGE.NOCAPSLS")); });
    // Takes the play button's place, which `selectCapsuleType` has just hidden.
    bg_anima_cbuttons2->addChildAlignedA(stop, uiLayout().citycbt_play_pos);

    // With the notice in place, the refresh does not come back here.
    selectdcapsula_ = createNoCapsulesNotice(Core::getCurrentUser()->level);
    // Ties the button to the notice: when a capsule's panel replaces the notice, the button goes
    // with it.
    selectdcapsula_->addOnRemovedFromStage(Ref<RefCounted>(stop));
    bg_anima_lbuttons->addChildAlignedA(selectdcapsula_, uiLayout().citylbt_caps_pos, kNoticeShift.x,
                                        kNoticeShift.y);
    updateView(false);
}

}  // namespace apsis
