// The ways out of a battle: its end, a surrender, and a server that has fallen silent.
#include "anim/basic_anims.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/main_battle.h"
#include "game/battle/participant/support.h"
#include "game/battle/rt_core.h"
#include "game/battle/screen/turn_panel.h"
#include "game/city/main_city.h"
#include "game/shop/zmod_room.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

using State = RtCore::TEV_USER_STATE;

// The finish animation's length in milliseconds plus one second to spare: a length of 2 gives
// 3000.
constexpr int kFinishAnimationMs = BattleItemPlayer::VIS_FINISH_ANIM_TS * 1000 + 1000;
constexpr int kResultRetries = 2;

// Moves the id, token and channel of the battle into MainCity::last_battle and leaves the current
// ones empty, while the queue, the losers and the players' definitions are copied and stay set. A
// second run for the same battle would therefore overwrite the remembered id with an empty one;
// battle_finished in server_exitCurrentBattle prevents that.
void rememberAsLastBattle(int result, int turns) {
    LastBattle& last = MainCity::last_battle;
    last.queue = MainBattle::current_battle_queue;
    last.btl_id = std::exchange(MainBattle::current_battle_id, {});
    last.rt_token = std::exchange(MainBattle::current_rt_token, {});
    last.channel = std::exchange(MainBattle::current_channel, {});
    last.result = result;
    last.loose_nicks = MainBattle::current_loosers;
    last.turns = turns;
    last.players_defns = MainBattle::current_players_defns;
    MainBattle::current_capsule_artf_id = MainBattle::current_capsule_artk_id = 0;
}

// Waits until finishDelayTill_ms if that moment still lies ahead, else for the fixed animation
// time. With a mark of 12000 at tick 10000 the wait is 2000 ms; with a mark of 9000 the difference
// is negative and kFinishAnimationMs applies. The id and token are read from last_battle when the
// delay ends, since the current ones are empty by then.
void requestResultsAfterFinish() {
    const std::int64_t held_ms = MainBattle::finishDelayTill_ms - zunTimeUtil::getTickMs();
    zunFunctor::delayCall(held_ms > 0 ? held_ms : kFinishAnimationMs, [] {
        RtCore::requestRtResults(MainCity::last_battle.btl_id, MainCity::last_battle.rt_token,
                                 kResultRetries);
    });
}

}  // namespace

// Receives the very method that asked, and calls it again with false when the player presses OK.
// That second call skips the question and does the leaving.
void MainBattle::leaveAfterConfirmation(void (MainBattle::*leave)(bool)) {
    UIHinting::cancelInfoPanels();
    const Ref<UISprite> dialog = UIDialog::constructOkDialog(
        {UIHtmlLabel::create(_l("LABEL.BTL.SURRENDQUESTION"), 460)}, dialog_looks::kNoticeBackground,
        {.action_ok = whileAlive(this, [leave](MainBattle& screen) { (screen.*leave)(false); }),
         .button_style = dialog_looks::kConfirmationButton,
         .label_ok = _l("OK")});
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    // The question has no point once the battle is over, and its OK would do nothing.
    addOnRemovedFromStage(UIDialog::closer(dialog));
}

// Leaves without sending a move, unlike server_surrenderBattle; the result is recorded as a
// surrender all the same.
void MainBattle::server_skipBattle(bool preliminary) {
    if (preliminary) return leaveAfterConfirmation(&MainBattle::server_skipBattle);
    UIDialog::cancelModals();
    server_exitCurrentBattle(State::finished_surrend);
}

void MainBattle::server_surrenderBattle(bool preliminary) {
    if (preliminary) return leaveAfterConfirmation(&MainBattle::server_surrenderBattle);
    UIDialog::cancelModals();
    // The move goes out first, while the battle's id and token are still set: the exit below hands
    // them over to last_battle.
    server_sendCurrentState(Move::kSurrender, true);
    server_exitCurrentBattle(State::finished_surrend);
}

void MainBattle::server_disconnect() {
    // A connection that falls silent after the end is no news to the player, so neither the
    // statistics nor the alert should appear.
    if (battle_finished) return;
    zunMixins::STAT_HIT({.abtest = statPage() + "_disconnect"});
    // In this order, because the surrender closes all alerts.
    server_surrenderBattle(false);
    UIDialog::showAlert(_l("LABEL.RTCONNECTION.ERROR"));
}

// The common end of all ways out. The flag battle_finished lets the first call through and turns
// later ones away, so the statistics, the record of the last battle and the request for results
// happen once per battle.
void MainBattle::server_exitCurrentBattle(int newstate) {
    if (battle_finished) return;
    UIHinting::cancelSpriteArrows();
    UIHinting::cancelInfoPanels();
    battle_finished = true;
    waiting4server = kReplaying;
    for (const Ref<UISprite>& part :
         {Ref<UISprite>(turn_panel_), close_bt_mini_, saybt_, players_info_panel, bg_inventory}) {
        BasicAnims::unchildByAlpha(part);
    }
    // After a surrender the own capsule, if still in play, is given its final state here. With
    // other results it is left as it is.
    if (newstate == State::finished_surrend && current_player_me && current_player_me->inPlay()) {
        current_player_me->getPhysObj().set("state", newstate);
        current_player_me->updateOnFinish(newstate);
    }
    // The messages take over the height of the info panel, which is fading out. The member still
    // holds that panel, so its position can be read.
    if (players_msgs_panel_) players_msgs_panel_->setY(players_info_panel->y());

    zunMixins::STAT_HIT({.abtest = statPage() + "_finish" + std::to_string(newstate)});
    rememberAsLastBattle(newstate, combat_sturn);
    requestResultsAfterFinish();
}

void MainBattle::animatedWin() {
    // The speaker is the own capsule's item, else the user's active one from the ZmodRoom, else
    // the id 0.
    const TArtikul* speaker = current_player_me ? current_player_me->player_artk : nullptr;
    if (!speaker) speaker = ZmodRoom::getActiveMehanArtk(currentUser);
    showWinPhrase(inTutorialBattle() ? "TUTORIAL.BATTLE.CMB0_3" : "BATTLE.WINPHRASE",
                  speaker ? speaker->artikul_id : 0);
}

}  // namespace apsis
