/*
 * Manages the life of the battle screen and answers what lies at a point of its field. The state
 * controller creates the screen, puts it on the stage and only then builds it; disposal drops the
 * links to the participants, which point back to it. Point tests join two sources: solid blocks,
 * asked of the blocks collaborator, and a circle around each participant still in play.
 */
#include "game/battle/main_battle.h"

#include "anim/basic_anims.h"
#include "audio/host_specials.h"
#include "base/number.h"
#include "core/configs.h"
#include "data/constants.h"
#include "game/battle/constants_zq.h"
#include "game/battle/screen/field_blocks.h"
#include "game/battle/screen/field_scroll.h"
#include "game/battle/screen/field_touches.h"
#include "game/battle/screen/turn_panel.h"
#include "game/battle/screen/turn_replay.h"
#include "session/core.h"

namespace apsis {
namespace {

// A participant that is more than half faded, as it arrives or leaves, is not in the way.
constexpr double kLeastSolidAlpha = 0.5;

// A participant is hit a little outside its capsule.
int squaredReachOfParticipant() {
    // The unscaled radius is worked out once, on the first call, while the two scale factors are
    // read each time. The result is squared so that the hit test needs no square root: with a
    // capsule radius of 20 and both factors at 1, the reach is 24 and the result 576.
    static const double radius = 1.2 * ConstantsZQ::BFE_BLOCK_PHYS.find("capsule")->r;
    const double reach = radius * MainBattle::fcb_a2 * MainBattle::fcb_globalscale;
    return toInt(reach * reach);
}

}  // namespace

bool MainBattle::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    if (phase == zunStateMan::STATE_PHASE_START) {
        const Ref<MainBattle> screen = make<MainBattle>(params);
        state.state_uisprite = screen;
        zunStateMan::getStateStage(state.state_root)->addChild(screen);
        screen->watchInst(state.state_name);
        screen->build();
    } else if (phase == zunStateMan::STATE_PHASE_STOP) {
        // The state's pointer is already null when the screen is taken off, so code that runs
        // during removal can't find it there.
        unchild(std::exchange(state.state_uisprite, nullptr));
    }
    return true;
}

Ref<MainBattle> MainBattle::onStage() {
    return zunStateMan::getStateStage(Constants::UISTATE_MAINBTL, false).as<MainBattle>();
}

bool MainBattle::isDetailed() {
    return btui_hsGra >= zunHostSpecials::HSOPT_STATE_70;
}

MainBattle::MainBattle(const TransitionParams& params)
    : currentUser(params.user ? params.user : Core::getCurrentUser()),
      blocks_(std::make_unique<FieldBlocks>(*this)),
      scroll_(std::make_unique<FieldScroll>(*this)),
      touches_(std::make_unique<FieldTouches>(*this)),
      replay_(std::make_unique<TurnReplay>(*this)) {
    freezeDimensions(zunConfigs::STAGE_W, zunConfigs::STAGE_H);
}

// Defaulted here because destroying the collaborators needs their full types, which the header
// only declares.
MainBattle::~MainBattle() = default;

void MainBattle::finalize(bool includeAllChilds) {
    UISprite::finalize(includeAllChilds);
    if (fg2_sloy) fg2_sloy->touched.clear();
}

void MainBattle::dispose() {
    // The participants hold their screen.
    const Ref<MainBattle> kept = this;
    // Without the extra reference, clearing the participants could free this object halfway
    // through.
    UISprite::dispose();
    participants_.clear();
    current_players.clear();
    current_player_me = nullptr;
    fauna_ai = {};
}

BattleItemPlayer* MainBattle::findParticipant(std::string_view id) const {
    const auto found = current_players.find(id);
    return found == current_players.end() ? nullptr : found->second.get();
}

MainBattle::PlayerHit MainBattle::isPointInPlayer(double px, double py,
                                                  const BattleItemPlayer* withplrsExcept) const {
    const int reach = squaredReachOfParticipant();
    // The first match in order of creation wins, not the nearest. This list holds each participant
    // once, while the map may hold one under several ids.
    for (const Ref<BattleItemPlayer>& player : participants_) {
        if (player == withplrsExcept || !player->inPlay() || player->alpha() < kLeastSolidAlpha) continue;
        const double dx = px - player->x();
        const double dy = py - player->y();
        if (dx * dx + dy * dy < reach) return {player->isFieldItem() ? kFieldItem : kPlayer, player.get()};
    }
    return {};
}

MainBattle::Obstacle MainBattle::isPointInBgShape(double px, double py,
                                                  const BattleItemPlayer* checkPlayersExcept,
                                                  const BlockList* zemlaBlocks) const {
    // Anything beyond fcb_a3 is ground even without a block, and ground hides a participant at the
    // same point.
    if (py > fcb_a3 || blocks_->isSolidAt({px, py}, zemlaBlocks)) return kGround;
    return checkPlayersExcept ? isPointInPlayer(px, py, checkPlayersExcept).kind : kFree;
}

void MainBattle::findBlocks(const Rect& area, BlockList& found) const {
    blocks_->query(area, found);
}

Ref<UISprite> MainBattle::blockPicture(std::string_view block_id) const {
    return blocks_->picture(block_id);
}

void MainBattle::markBlockBroken(const std::string& block_id) {
    blocks_->markBroken(block_id);
}

void MainBattle::shake_field() {
    for (const Ref<UISprite>& layer : layered_blmm_fields) {
        BasicAnims::decorateWithShake(layer, 600, {.timestep = 50, .xoff_ft = {-2, 2}, .yoff_ft = {-4, 4}});
    }
}

std::string MainBattle::statPage() const {
    return "battle/cmb" + zunNumberUtil::reportBucket(combat_num);
}

}  // namespace apsis
