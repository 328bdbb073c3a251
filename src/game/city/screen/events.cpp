// How the city answers the rest of the game's broadcasts.
#include <algorithm>

#include "anim/basic_anims.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/city/locations.h"
#include "game/city/main_city.h"
#include "game/city/screen/support.h"
#include "game/quests/game_quests.h"
#include "game/social/game_ratings.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

// However quick the music, the controls flicker at most once in this time.
constexpr double kBeatGapMs = 1000;
constexpr double kSecondBattleDelayMs = 500;
// The newcomer queue whose follow-up is due when its results close.
constexpr char kDueFollowUp[] = "_NoobTutorAfterBoy";

// Broadcasts about purchases arrive for goods of many sorts. One leads to a selection only if its
// profile is ARTKPROFL_UNB or stands in ARTKPROFLS_BUY, both of its records are present, and the
// type is a capsule; anything else leaves the city's choice as it was.
void selectBoughtCapsule(MainCity& city, const Value& purchase) {
    const std::string profile = purchase["action_profile"].textOr();
    const auto& buying = GameServer::ARTKPROFLS_BUY;
    if (profile != GameServer::ARTKPROFL_UNB &&
        std::find(buying.begin(), buying.end(), profile) == buying.end())
        return;

    const ItemSlot item = {purchase["artk"].object<TArtikul>().get(), purchase["artf"].object<TArtifact>()};
    if (item.artk && item.artf && item.artk->artikul_type == Constants::ARTKTYPE_CAPSL)
        city.selectCapsuleType(false, item);
}

// Runs half a second after the first newcomer battle is followed up. Queueing also writes the
// second queue under kDueFollowUp, so the next EVENTID_RT_CITYAFTERBOY takes the other branch of
// followUpNewcomerBattle and shows STEP3_2.
void queueSecondNewcomerBattle() {
    MainCity::queueNewcomerBattle(ConstantsZQ::QUEUE_NOOBQQ[1]);
    GameTutorial::showTutorsChain({"TUTORIAL.STEP2_1", "TUTORIAL.STEP2_2"},
                                  {.delay = 1, .prob = GameTutorial::PROB_EVERY_TIME});
}

// Walks the newcomer through two battles: after QUEUE_NOOBQQ[0] comes the second battle, after any
// other tutorial queue the closing page. A battle outside the tutorial queues ends the call with
// the key untouched.
void followUpNewcomerBattle() {
    const std::string fought = zunMixins::SINGLETONS[kDueFollowUp].textOr();
    if (!ConstantsZQ::isTutorialQueue(fought)) return;

    // Cleared at once, so that a repeated broadcast does not follow up the same battle again. The
    // delayed call later stores the second queue under this key, and clearing after that would
    // lose the STEP3_2 page.
    zunMixins::SINGLETONS.set(kDueFollowUp, nullptr);
    if (fought == ConstantsZQ::QUEUE_NOOBQQ[0]) {
        zunFunctor::delayCall(kSecondBattleDelayMs, queueSecondNewcomerBattle);
    } else {
        GameTutorial::showTutorById("TUTORIAL.STEP3_2", {.delay = 1, .prob = GameTutorial::PROB_EVERY_TIME});
    }
}

// Adds a button to an info panel that already stands on the screen, and does nothing if the
// broadcast brought no panel.
void offerToFollow(MainCity& city, const Value& alarm) {
    const Ref<UISprite> panel = alarm["panel"].object<UISprite>();
    if (!panel) return;

    const Ref<UIButton> follow = UIButton::create(_l("LABEL.LOOKUP_GO.BT"));
    // The sector is read now and kept by value, since the click comes long after the broadcast's
    // record was handed in. The click does nothing more once the city is gone.
    follow->setOnClick(whileAlive(&city, [sector = alarm["sector"].toInt()](MainCity& alive) {
        zunMixins::STAT_HIT({.page = "show/city/lookup_follow"});
        alive.startBattleInSector(sector, true);
        UIHinting::cancelInfoPanels();
    }));
    // The panel goes up by 20 to make room for the button, which hangs at the middle of its lower
    // edge.
    panel->moveBy(0, -20);
    panel->addChildAligned(follow, 0.5, 1, 0, -10);
}

// The duel is fought with whatever capsule is selected at this moment; the two ids are passed on
// as text for the lookup.
void startDuel(MainCity& city, const Value& duel) {
    BattleLookupOptions options;
    options.duel_ids = {duel["id1"].textOr(), duel["id2"].textOr()};
    MainCity::startBattleSeq(city.selectedCapsule, std::string(ConstantsZQ::QUEUE_DUEL[0]), options);
}

}  // namespace

// Two notes must be left together: BATTLE2AUTOSTART names the battle that is to start, and the
// kDueFollowUp key tells followUpNewcomerBattle which battle was fought. Without the second the
// tutorial would stop after the results.
void MainCity::queueNewcomerBattle(std::string_view queue) {
    BATTLE2AUTOSTART = PendingBattle{.queue = std::string(queue)};
    zunMixins::SINGLETONS.set(kDueFollowUp, std::string(queue));
}

// Picks one reaction by the event's id. What `param` holds depends on the event, so each helper
// reads its own fields from it, and events without a branch are ignored.
void MainCity::onBroadcast(std::string_view event, const Value& param) {
    if (event == Constants::EVENTID_ARTKBUY) {
        selectBoughtCapsule(*this, param);
    } else if (event == IConstants::EVNT_MUSIC_BEAT) {
        flickerOnBeat();
    } else if (event == Constants::EVENTID_RT_CITYAFTERBOY) {
        followUpNewcomerBattle();
    } else if (event == Constants::EVENTID_RT_GAMESPYED) {
        offerToFollow(*this, param);
    } else if (event == Constants::EVENTID_RT_BATTLDUELR) {
        startDuel(*this, param);
    } else if (event == Constants::EVENTID_UCORPCHANGE) {
        // A broadcast without data changes nothing, while a record that lacks corp_id selects
        // kNoCorporation.
        if (!param.isNil()) selectCorporation(param["corp_id"].intOr(kNoCorporation));
    } else if (event == Constants::EVENTID_RTU_CHANGE) {
        animateRtUsers(param);
    } else if (event == IConstants::EVNT_USER_ARTFCHANGED) {
        // The quest information is renewed first, so that the redraw does not work from the state
        // before the item changed.
        GameQuests::UpdateQQInfo(currentUser);
        updateView(true);
    } else if (event == Constants::EVENTID_RT_GAMELSTA) {
        selectCorporation();
    } else if (event == Constants::EVENTID_RT_GAMELOCCO) {
        raiseLocationControl();
    } else if (event == Constants::EVENTID_RT_GAMEEND) {
        // The choice is dropped before selectCapsuleType runs, which therefore starts with no
        // capsule held over from the finished game.
        selectedCapsule.reset();
        selectCapsuleType(false);
    }
}

// The controls take turns, and every fourth flicker is a slow one.
void MainCity::flickerOnBeat() {
    if (!zunTimeUtil::spanCheckElapsed("musicbeat_mc", kBeatGapMs)) return;
    // The count starts at 1, so the first flicker goes to the inventory button and the sixth to
    // the play button. Multiples of four fall on places 4, 2 and 0 in turn, which gives the other
    // speed to the sale, shop and play buttons alone.
    const std::size_t beat = countInProcess("__bbi");
    const Ref<UISprite> controls[] = {play_button_, inventory_button_,
                                      shop_button_, building_button_,
                                      sale_button_, UIDialogUtil::getContainer(kFittingButtonTag)};
    BasicAnims::decorateWithFlickering(controls[beat % std::size(controls)],
                                       {.autostop = 1,
                                        .highlight = 0.1,
                                        .highlight_pingpong_speed = beat % 4 == 0 ? 6 : 3,
                                        .reuse_present = true});
}

// Credits the last battle's location to the player's corporation. It reads last_battle, so that
// must already describe the battle just won.
void MainCity::raiseLocationControl() {
    const int location = last_battle.location;
    const int gain = GameRatings::getLocationWinBns(location);
    // A location that brings no bonus leaves the winners' ladder, last_win_loc and the counter as
    // they are.
    if (gain <= 0) return;

    // Scored by the time, so that the latest winner ranks first.
    Core::tapLadder(winnersLadder(last_battle.queue), static_cast<double>(zunTimeUtil::getTimestampSec()));
    const int corporation = homeCorporation();
    // Noted before the counter's request is answered, so the city knows of the gain even while the
    // ladder still shows the old sum.
    last_win_loc = LocationWin{.sectr = location, .corp = corporation, .control = gain};
    // The control is read again only after the counter has been accepted; reading it right away
    // could fetch the sum without this gain.
    const auto reread = [](MainCity& city, const Value&) { city.updateLocationCorpControl(true); };
    Core::tapLadderCounter(kControlLadder, LocationControl::counterName(corporation, location), gain,
                           {.onOk = whileAlive(this, reread)});
}

}  // namespace apsis
