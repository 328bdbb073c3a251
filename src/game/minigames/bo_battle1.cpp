/*
 * Runs the room of the crystal-clearing game, from the request to open it until the player leaves.
 * openBoBattle packs hardness, sale value and win callback into the transition's extras, and the
 * constructor reads them back under the same keys. It builds background, field and effects first,
 * then the ClearingPlay that works on them, and connects input and timer last. Moves go to the
 * guide and taps to the play, both only while the play accepts them. Victory comes back through
 * allSloyrealCollected, and winning and closing both end in tryFinishBoGame.
 */
#include "game/minigames/bo_battle1.h"

#include "anim/basic_anims.h"
#include "anim/pd_wrapper.h"
#include "assets/layout.h"
#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "core/process_flags.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/main_battle.h"
#include "game/city/main_city.h"
#include "game/city/room.h"
#include "game/minigames/board_pictures.h"
#include "game/minigames/clearing/board_effects.h"
#include "game/minigames/clearing/clearing_play.h"
#include "game/minigames/clearing/goal_panel.h"
#include "game/minigames/clearing/move_guide.h"
#include "game/quests/game_quests.h"
#include "game/rooms/buildst_room.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog_looks.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr char kRulesPage[] = "TUTORIAL.BATTLE.BO1INFO_A2";
constexpr char kLevelId[] = "_clearing";

constexpr int kFirstLevelWithToppers = 2;
constexpr double kTimerMs = 100;
constexpr double kFlushSeconds = 3;
constexpr double kFirstMarkMs = 2000;
constexpr double kWinPauseMs = 1000;

constexpr double kShadeAlpha = 0.4;
constexpr double kTitleWidth = 150;
constexpr double kReminderWidth = 500;
constexpr int kDriftSteps = 20;
constexpr double kDriftStepSeconds = 0.5;
constexpr Placement kClosePos = {1, 0, -10, 10, 1, 0};

void countStep(const std::string& step) {
    Core::abtestStatHit("bo1_cmb/" + std::string(kLevelId) + step);
}

// Names the last step of the statistics by how the game ended.
const char* endStep(BoBattle1::Finish reason) {
    switch (reason) {
        case BoBattle1::Finish::kWon: return "/end_fin";
        case BoBattle1::Finish::kFailed: return "/end_fail";
        case BoBattle1::Finish::kSkipped: return "/end_skip";
    }
    // Reached only by a value outside the enumeration; such an ending counts as skipped.
    return "/end_skip";
}

void remindOfTheGoal() {
    UIHinting::addInfoPanel(_lh("TUTORIAL.BATTLE.BO1INFO_A3"), dialog_looks::kInfoPanelBackground,
                            {.anim = 1,
                             .close_bt = true,
                             .format = {.wrap = true},
                             .frac_pos = {0.5, 0.9},
                             .prev_chain = true,
                             .stat_hit_base = kRulesPage,
                             .time = 0,
                             .ww = kReminderWidth});
}

// Only a newcomer is told, once a run, even one who has seen the page before.
void explainRules() {
    // The newcomer test stands first, so an experienced player does not use up the flag that
    // allows the page once per run.
    if (!GameQuests::isUserNoob() || !firstTimeInProcess("__bo2warn")) return;
    // Put off until the room is on the screen, otherwise the page would open over the place the
    // player is just leaving.
    zunStateMan::addOnStateSwitch(Constants::UISTATE_BO1BTL, [] {
        // The reminder follows only if the page really came up; without this test the callback
        // could stay behind for some other window.
        if (GameTutorial::showTutorById(kRulesPage, {.prob = GameTutorial::PROB_EVERY_TIME}))
            GameTutorial::setOnTutorShown(&remindOfTheGoal);
    });
}

}  // namespace

// Does nothing while the shutters are moving. `win_omb` may be 0, in which case the room shows no
// title.
void BoBattle1::openBoBattle(int win_omb, std::function<void()> win_func) {
    if (Shutters::isStvorkiActive()) return;
    const Value hardness = GameDBv3::getUserGameParam(nullptr, "ombcleargame_lims");
    // The chips are the kinds that fill the board, so without them there is no game to open.
    if (hardness["chips"].items().empty())
        return zunMixins::WARN("openBoBattle: no chips in", "ombcleargame_lims");

    const Value extra = Value::record({{"hardness", hardness}, {"winOmb", win_omb}});
    // Without a callback the key stays unset. tryFinishBoGame then finds no function and returns
    // to the city.
    if (win_func) {
        // The extras carry Values, so the C++ function is wrapped into one that ignores its
        // arguments and gives back nil.
        extra.set("onWinFunc", Value::function([win_func = std::move(win_func)](const Value::List&) {
                      win_func();
                      return Value();
                  }));
    }
    // Has to come before the transition, since it registers a hook for the arrival in this very
    // state.
    explainRules();
    zunStateMan::startTransition(Constants::UISTATE_BO1BTL, {.extra = extra, .grad_animated = true}, true);
}

bool BoBattle1::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    // Hints and music are dealt with in this phase alone; every phase is then passed on to
    // controlRoom.
    if (phase == zunStateMan::STATE_PHASE_CHECK_ASSETS) {
        MainBattle::closeAllHints();
        BuildstRoom::toggleMusic(BuildstRoom::kBuildingMusic);
    }
    return controlRoom<BoBattle1>(
        phase, state, params,
        {.assets = &stateAssetsList, .forced_preload = true, .gradient = true, .indicator = "bo1"});
}

// The order matters throughout. The stage must be complete when BoardEffects takes its copy, the
// play needs field and effects, and the tiles need the play's goals.
BoBattle1::BoBattle1(const TransitionParams& params)
    : currentUser(params.user ? params.user : Core::getCurrentUser()),
      win_action_(params.extra["onWinFunc"]) {
    ClearingHardness hardness = ClearingHardness::from(params.extra["hardness"]);
    // A player on level 1 gets a board without toppers; from level 2 the configured ones stay.
    if (currentUser->level < kFirstLevelWithToppers) hardness.toppers.clear();
    const int win_omb = params.extra["winOmb"].toInt();

    ClearingStage stage = {.bg_effects = buildBackground()};
    stage.goal_panel = goal_panel_ = make<GoalPanel>();
    addChildAlignedA(goal_panel_, uiLayout().bo1_winpanel_pos);
    buildField(hardness);
    stage.field = m3_field;
    stage.blshad_field = wrapAroundImage(UIDialogUtil::constructBlackImage(kShadeAlpha, ww(), hh()));
    // Starts at exactly 0, because BoardEffects shows the shade only when it finds that value.
    stage.blshad_field->setAlpha(0);
    addChild(stage.blshad_field);
    stage.bleffs2_field = addEffectLayer();

    guide_ = std::make_unique<MoveGuide>(m3_field);
    // The effects call back when the goals are met. The callback is bound to the life of the room,
    // as it may come from a late animation.
    effects_ = std::make_unique<BoardEffects>(stage, hardness.chips,
                                              whileAlive(this, &BoBattle1::allSloyrealCollected));
    // The play works on the field and the effects by reference, so both have to outlive it. In the
    // class play_ is declared after them and is therefore destroyed first.
    play_ = make<ClearingPlay>(*m3_field, *effects_, hardness,
                               drawGoals(clearingTarget(win_omb, currentUser->level)));
    // Keeps the user, not the room: recordBonus is static and needs nothing else.
    play_->onTopperActed = [user = currentUser](int tops_id) { recordBonus(user, tops_id); };
    goal_panel_->addTiles(play_->goals());
    if (win_omb > 0) addTitle(win_omb);
    addCloseButton();

    // Input and timer come after everything they touch: their handlers use play_, guide_ and
    // effects_ without testing for null.
    listenToField();
    MainCity::listenForBattles(*this);
    startLocalTimer_tf(kTimerMs, whileAlive(this, &BoBattle1::onTimer));
    // Tied to the play instead of the room, so it lapses as soon as dispose() lets go of the game.
    zunFunctor::delayCall(kFirstMarkMs, whileAlive(play_, &ClearingPlay::doUpdateBgplusch));
    countStep("/start");
    // Runs the hooks waiting for this state, among them the rules page, now that the room is
    // complete.
    zunStateMan::execOnStateSwitch(Constants::UISTATE_BO1BTL, this);
}

BoBattle1::~BoBattle1() = default;

// Returns the layer of drifting dots, on which the beats later throw their chips.
Ref<UISprite> BoBattle1::buildBackground() {
    addRoomBackdrop(*this);
    const Ref<UISprite> layer = create();
    layer->freezeDimensions(ww(), hh());
    addChild(layer);
    const auto drift = PDWrapper::constructPE("animblac_c", "plin_dot1", layer);
    // The emitter sits at the middle of the lower edge and spreads by half the width to either
    // side. In a room 800 wide that is 400 plus or minus 400, the whole edge.
    PDWrapper::updatePE(drift, {.emitterXVariance = ww() / 2.0});
    PDWrapper::startPE(drift, ww() / 2.0, hh());
    // Runs 20 steps of half a second ahead, so the room opens with ten seconds' worth of dots
    // already under way.
    PDWrapper::fastForwardPE(drift, kDriftSteps, kDriftStepSeconds);
    return layer;
}

void BoBattle1::buildField(const ClearingHardness& hardness) {
    // A layout may set its own board size. It is written into the shared m3defn, so this has to
    // happen before the field is made from it, and the size stays there for whatever reads the
    // definition next.
    if (const auto size = uiLayout().bo1_field_wh) {
        const auto [columns, rows] = *size;
        ConstantsBO1::m3defn.field_ww = columns;
        ConstantsBO1::m3defn.field_hh = rows;
    }
    m3_field = make<Match3Field>(ConstantsBO1::m3defn);
    addChildAlignedA(m3_field, uiLayout().bo1_m3fld_pos);
    fillStartingGrid(*m3_field, hardness);
    m3_field->updateView(Match3Field::ANIM_INITIAL_SHOW, {});

    for (const std::vector<FieldCell>& row : m3_field->field_cells) {
        for (const FieldCell& cell : row) {
            // The mark is a child of the topper, so it moves and disappears along with it. A
            // blocked cell without a topper gets none.
            if (cell.tops_spr && isCellFrozen(*m3_field, cell.pos()) == CellClass::kBlocked)
                cell.tops_spr->addChildAligned(createBlockerMark(), 0.5, 0.5, 0, 0, 0, 0);
        }
    }
}

Ref<UISprite> BoBattle1::addEffectLayer() {
    const Ref<UISprite> layer = create();
    // Lies exactly over the field, so that positions measured in the field also hold in this
    // layer.
    layer->setPosition(m3_field->position());
    addChild(layer);
    return layer;
}

void BoBattle1::addTitle(int win_omb) {
    addChildAlignedA(
        UIHtmlLabel::create(_l("LABEL.OMBCLEAN_WINS_INFO", {{"omb_total", win_omb}}), kTitleWidth),
        uiLayout().bo1_title_pos);
}

void BoBattle1::addCloseButton() {
    const auto leave = whileAlive(this, [](BoBattle1& room) { room.tryFinishBoGame(Finish::kSkipped); });
    const auto button = UIButton::create({}, "defbt_exit3", {.onOk = leave, .size = "small"});
    addChildAlignedA(button, kClosePos);
    UIDialogUtil::tagContainer(button, "bobtl_closebt");
    button->makeEscButton();
}

// Passes the field's input on. While the play is busy, moves and taps are dropped, not stored for
// later.
void BoBattle1::listenToField() {
    const auto on_move = [](BoBattle1& room, GridPos pos, FieldCell* cell) {
        if (room.play_->acceptsMoves()) room.guide_->interactOnMove(pos, cell);
    };
    const auto on_tap = [](BoBattle1& room, GridPos pos, FieldCell*) {
        // A tap also needs an ordinary cell that is not in motion. The arrows go before the tap
        // acts, since they point at a board that is about to change.
        if (!room.play_->acceptsMoves() || !isPlainAtRest(*room.m3_field, pos)) return;
        room.guide_->clearDirsArrows();
        room.play_->interactOnTap(pos);
    };
    m3_field->initInteractivity({.onMove = whileAlive(this, on_move), .onTap = whileAlive(this, on_tap)});
}

// Called ten times a second. While a screenplay covers the room everything rests, so the player
// loses no time to a conversation.
void BoBattle1::onTimer() {
    if (effects_->isCovered()) return;
    // The clock moves first, and the field is then drawn with what that step changed.
    play_->stepClock();
    m3_field->updateView();
    if (zunTimeUtil::spanCheckElapsedSec("bo_slowt", kFlushSeconds)) Core::checkUserPings();
}

// Leaves the player a second to see the last crystal arrive, then fades the panel and closes the
// game as won.
void BoBattle1::allSloyrealCollected() {
    guide_->clearDirsArrows();
    zunFunctor::delayCall(kWinPauseMs, whileAlive(this, [](BoBattle1& room) {
                              BasicAnims::unchildByAlpha(room.goal_panel_);
                              room.tryFinishBoGame(Finish::kWon);
                          }));
}

// Every call counts a step and closes the info panels, whatever the reason. What follows depends
// on whether a win callback was given.
void BoBattle1::tryFinishBoGame(Finish reason) {
    countStep(endStep(reason));
    UIHinting::cancelInfoPanels();
    if (reason == Finish::kWon) zunSoundEffect::soundPlay("sfx_fanfare");

    if (reason == Finish::kWon && win_action_.isFunction()) {
        // The flag is raised before the callback runs, so a second win, even one reported from
        // inside it, does not run it again. That second call does not go to the city either,
        // because the outer branch is already taken.
        if (!std::exchange(win_action_ran_, true)) win_action_.call();
    } else if (!Shutters::isStateTranGrad()) {
        zunStateMan::startTransition(Constants::UISTATE_MAINCITY,
                                     {.grad_animated = true, .user = currentUser}, true);
    }
}

// Dropping the game cancels its delayed steps.
void BoBattle1::dispose() {
    play_.reset();
    UISprite::dispose();
}

}  // namespace apsis
