/*
 * Takes the player from the city to the battle screen in two halves that are joined by broadcasts.
 * `startBattleSeq` checks the capsule, an already open lookup and the start time, in that order,
 * then resets the shared battle state and shows the dialog. From there `onBroadcastBtl` reacts to
 * real-time events: it counts joins, closes the lookup on an error, or changes the screen when the
 * game begins. A screen has to call `listenForBattles` for that second half to run. The state is
 * static, so what one lookup leaves behind is still there for the next until it is overwritten.
 */
#include "game/city/battle_lookup.h"

#include "core/constants.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/battle/main_battle.h"
#include "game/city/lookup/lookup_dialog.h"
#include "game/city/lookup/socket_state.h"
#include "game/city/main_city.h"
#include "game/city/screen/support.h"
#include "game/rooms/buildst_room.h"
#include "game/shop/magaz.h"
#include "game/widgets/artk_icon.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

constexpr double kShuttersCloseMs = 1000;

// The novices' queues count as well, so a player whom `queueFor` diverts to one of them still
// fights for a side.
bool isFoughtForCorporations(std::string_view queue) {
    return ConstantsZQ::QUEUE_NOOBQQ.contains(queue) || ConstantsZQ::QUEUE_ASKSOCSCORE.contains(queue) ||
           queue == "hdeb";
}

void reconnect() {
    zunMixins::HOST->hostAction(Constants::EVENTID_RT_BATTLRCN_NN);
}

// A lookup whose start time has passed is refused: the player is told, and the pending battle given up.
bool rejectsLateStart(const BattleLookupOptions& options) {
    // A missing time becomes 0 and is never late. With a start of 1000 and a server time of 1030,
    // `late_sec` is 30 and the lookup is refused; at exactly 1000 it is 0 and the lookup goes on.
    const int start = toInt(options.wait_till_ts.value_or(0));
    const int late_sec = GameDBv3::getUserServerTs() - start;
    if (start == 0 || late_sec <= 0) return false;
    BattleLookup::BATTLE2AUTOSTART.reset();
    UIDialog::showAlert(_l("LABEL.MAIN_TOTALIZATORBOJ.STARTTIME_ISOUT",
                           {{"timelost", ArtkIcon::getRashodnikSpanHint(late_sec)}}));
    return true;
}

void beginLookup(const ItemSlot& capsule, const std::string& queue, const BattleLookupOptions& options) {
    BuildstRoom::toggleMusic(BuildstRoom::kCombatMusic);
    MainCity::selectLocation(options.location);
    // Zeroed before the dialog exists, so that joins counted for an earlier lookup are not taken
    // for this one's.
    BattleLookup::startBattle_islookupsent = 0;
    BattleLookup::startBattle_isinjoin = 0;

    // A tournament that began while the player was in another room has stayed current unseen, and the next
    // battle's definition would count as a stray.
    if (!MainBattle::onStage()) RtCore::resetCurrBattle();
    MainBattle::current_battle_queue.clear();
    // The queue is passed in because `current_battle_queue` is empty at this point; it gets its
    // new name only after the socket check and the music.
    BattleLookup::initBattleConsts(queue);
    MainBattle::closeAllHints();
    MainBattle::initMusic(GameDBv3::getUserSrvPropI(nullptr, "battles"));
    MainBattle::current_battle_queue = queue;
    if (options.totz_view) {
        MainBattle::current_capsule_artf_id = 0;
        MainBattle::current_capsule_artk_id = 0;
    }

    LastBattle& battle = BattleLookup::last_battle;
    battle.location = options.location;
    // Cleared here because `LookupBriefing::describeSector` writes it only when a corporation
    // leads. Otherwise the leader of an earlier location would remain.
    battle.location_winside = -1;
    battle.caps_artk = options.totz_view ? 0 : capsule.artf->artikul_id;
}

void reportFailure(const Value& error) {
    // `isStartboyOpen` searches for the same tag, so a dialog left open would make
    // `startBattleSeq` turn down the next attempt.
    UIDialogUtil::closeContainerByTag(BattleLookup::BTLLOOK_SPRITE_TAG);
    BuildstRoom::toggleMusic(BuildstRoom::kLobbyMusic);
    // The error code is part of the text's key; an event without one gives
    // "LABEL.STARTBOJ_ERROR:0".
    UIDialog::showAlert(_lh("LABEL.STARTBOJ_ERROR:" + error["error"].textOr("0")));
}

void switchToBattle() {
    zunStateMan::startTransition(Constants::UISTATE_MAINBTL, {}, true);
}

// During a lookup the shutters are closed already, and open when the battle screen removes its dialog.
void enterBattle() {
    MainCity::closeMap(false);
    if (Shutters::isStvorkiActive()) return switchToBattle();
    Shutters::closeShutters();
    // The screen changes only after the shutters have had their second to close, and they open
    // again only once the transition has been started.
    zunFunctor::delayCall(kShuttersCloseMs, [] {
        switchToBattle();
        Shutters::openShutters();
    });
}

}  // namespace

bool BattleLookup::startBattleSeq(const std::optional<ItemSlot>& selected_capsule_item,
                                  const std::string& queue, BattleLookupOptions overloads) {
    MainCity::closeMap(true);
    if (!selected_capsule_item) {
        Magaz::openMagazPre();
        return false;
    }
    const ItemSlot capsule = *selected_capsule_item;
    zunMixins::WARN("startBattleSeq", Value::record({{"queue", queue},
                                                     {"capsule", capsule.artk->artikul_id},
                                                     {"location", overloads.location},
                                                     {"wait_till_ts", overloads.wait_till_ts}}));
    // Has to precede `beginLookup`, which would zero the counters of the lookup in progress. The
    // answer is true because a lookup is open, though not necessarily the one asked for.
    if (isStartboyOpen()) {
        zunMixins::LOG("Error: Battle lookup opened already");
        return true;
    }
    if (rejectsLateStart(overloads)) return false;

    beginLookup(capsule, queue, overloads);
    // Sides count from 1 and corporations from 0: indexes 0 to 2 become sides 1 to 3, and a player
    // without a corporation (-1) gets 0.
    if (isFoughtForCorporations(queue)) overloads.playside = MainCity::homeCorporation() + 1;
    make<LookupDialog>(capsule, queue, std::move(overloads))->show();
    return true;
}

bool BattleLookup::isStartboyOpen() {
    return static_cast<bool>(UIDialogUtil::getContainer(BTLLOOK_SPRITE_TAG));
}

void BattleLookup::listenForBattles(UISprite& screen) {
    for (const char* event :
         {Constants::EVENTID_RT_GAMEINIT, Constants::EVENTID_RT_GAMEJOIN, Constants::EVENTID_RT_GAMEERR})
        screen.startLocalListener(event, GlobalListener(&onBroadcastBtl));
}

void BattleLookup::onBroadcastBtl(std::string_view event, const Value& param) {
    if (event == Constants::EVENTID_RT_GAMEJOIN) {
        ++startBattle_isinjoin;
    } else if (event == Constants::EVENTID_RT_GAMEERR) {
        reportFailure(param);
    } else if (event == Constants::EVENTID_RT_GAMEINIT) {
        enterBattle();
    }
}

void BattleLookup::initBattleConsts(std::string_view queue) {
    if (queue.empty()) return;
    const SocketState socket = SocketState::ask();
    const double age = static_cast<double>(zunTimeUtil::getTimestampSec()) - socket.connection_start_ts;
    // A newcomer's first battles are not kept waiting for a socket that merely is old.
    const bool is_stale = age > Constants::TIMEOUT_SEC_WEBSOCKETOK && !ConstantsZQ::isTutorialQueue(queue);
    // A socket that is down is reopened for tutorial queues too; only the age test spares them.
    if (!socket.is_active || is_stale) reconnect();
}

void BattleLookup::onWebSocketNotAccessible() {
    zunMixins::FATAL("", {.admin_warn = true,
                          .antispam = "__ws_secur",
                          .error_code = IConstants::ERRC_SERVER_RTSERVSECUR,
                          .silent = true});
    UIDialog::showAlert(_l("ERROR.SERVER_CMB_NOT_ACCESSIBLE"), {.bg_style = dialog_looks::kNoticeBackground});
    reconnect();
}

}  // namespace apsis
