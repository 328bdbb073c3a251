/*
 * Passes the battle screen's calls on to a participant's collaborators and keeps the record that
 * describes the participant. Building copies the server's record, identifies the participant and
 * draws it. A turn then runs from the start of its replay through the changesets to its end, which
 * at once opens the next aiming phase. Changes are written to the record first and `updateView`
 * shows them afterwards, so that order matters. Once the record is null, `inPlay` is false and the
 * steps that need the record return early.
 */
#include "game/battle/battle_item_player.h"

#include "anim/basic_anims.h"
#include "core/time_util.h"
#include "data/artikul.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/bullets.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/finish.h"
#include "game/battle/participant/item_use.h"
#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/pilot_face.h"
#include "game/battle/participant/reactions.h"
#include "game/battle/participant/support.h"
#include "game/battle/participant/weapon_choice.h"

namespace apsis {

namespace {

// Merges the top level only: a change that brings `abils_obj` replaces that whole record, while
// keys that it does not name keep their values.
void mergeInto(const Value& record, const Value& changes) {
    for (const auto& [key, value] : changes.entries()) record.set(key, value);
}

// The id makes the point's name unique, so a later call moves the same point. Its force is 10,
// against the default of 1.
void publishPosition(BattleItemPlayer& player) {
    BattleFauna::addPOI(player.field().fauna_ai, "player" + player.id(), player.position(),
                        BattleFauna::POI_PS_LAYER1, -1, 10);
}

}  // namespace

// The collaborators are built while their owner still is. `field_` is declared before
// `collaborators_`, so `field()` already works in their constructors, but accessors such as
// `look()` do not, as the pointer behind them is not set yet.
struct BattleItemPlayer::Collaborators {
    explicit Collaborators(BattleItemPlayer& owner)
        : look(owner),
          aim(owner),
          preview(owner),
          weapons(owner),
          bullets(owner),
          face(owner),
          reactions(owner) {}

    CapsuleLook look;
    AimControl aim;
    PathPreview preview;
    WeaponChoice weapons;
    Bullets bullets;
    PilotFace face;
    Reactions reactions;
};

BattleItemPlayer::BattleItemPlayer(MainBattle& screen)
    : UISprite("participant"), field_(&screen), collaborators_(std::make_unique<Collaborators>(*this)) {}

// Defined here because `unique_ptr` needs the complete `Collaborators` to delete it, and the
// header only declares that type.
BattleItemPlayer::~BattleItemPlayer() = default;

void BattleItemPlayer::dispose() {
    // Nulling the record first makes `inPlay` false, so a turn step that still arrives finds a
    // participant out of play.
    player_defn = nullptr;
    UISprite::dispose();
}

CapsuleLook& BattleItemPlayer::look() const {
    return collaborators_->look;
}
AimControl& BattleItemPlayer::aim() const {
    return collaborators_->aim;
}
PathPreview& BattleItemPlayer::preview() const {
    return collaborators_->preview;
}
WeaponChoice& BattleItemPlayer::weapons() const {
    return collaborators_->weapons;
}
Bullets& BattleItemPlayer::bullets() const {
    return collaborators_->bullets;
}
PilotFace& BattleItemPlayer::face() const {
    return collaborators_->face;
}

void BattleItemPlayer::createPlayerFromD(const Value& record) {
    // A fresh record takes the entries, so that later changesets do not set keys in the caller's
    // record.
    player_defn = Value::record();
    mergeInto(player_defn, record);
    look().addLayers();
    identify();
    // Without a known craft or its pictures only the layers exist. The participant still counts as
    // in play, which is why other methods check that a body or label is there.
    if (!player_artk || player_artk->cl_urls.isNil()) return;

    look().buildCapsule();
    for (const std::string& effect : player_defn["rt_edata_obj"].keys())
        look().addRemovePlayerCbEffectVisual(effect, true, true);
    look().player_targa_lastbuff.clear();
    if (!title_str.empty()) look().buildNameLabel();
    updateView(-1);
    look().setCapslUpDownDirection({}, CapsuleLook::Bobbing::kStart);
    if (isOwn()) aim().attach();
}

void BattleItemPlayer::createFldItemFromD(const Value& record) {
    zunMixins::LOG("BattleItemPlayer: createFldItemFromD", record);
    isme = kFieldItem;
    player_defn = Value::record();
    mergeInto(player_defn, record);
    look().addLayers();
    look().buildFieldItem(TArtikul::getArtikulByIdd(record["bonus_item"].textOr()),
                          record["phys_rad"].numberOr(0));
    updateView(0);
}

void BattleItemPlayer::createActivePets(FaceAtlas* atlas) {
    face().createActivePets(atlas);
}

std::vector<Ref<UISprite>> BattleItemPlayer::updateControlPanel() {
    return weapons().updateControlPanel();
}

void BattleItemPlayer::updateTurnSimStart(int turn) {
    if (!inPlay()) return;
    collaborators_->reactions.startReplay();
    preview().removePath();
    // The arrival ends here: the bobbing is not stopped and the alpha is left to `playArrival`.
    if (turn < 0) return playArrival(*this);
    look().setCapslUpDownDirection({}, CapsuleLook::Bobbing::kStop);
    if (alpha() < 1) BasicAnims::showByAlpha(this);
}

void BattleItemPlayer::updatePlayerFromChangeset(const Value& item, double anim_ms, int turn) {
    if (!inPlay()) return;
    Reactions& reactions = collaborators_->reactions;
    const std::string weapon = item["phys_weapon"].textOr();
    if (!isFieldItem() && !weapon.empty()) reactions.announceWeapon(weapon, turn);

    // The item may call the participant by a later id; its tags are made from the first.
    const Value first_id = player_defn["id"];
    // Read before the merge, which overwrites it. With 80 here and 65 in the item the change is
    // -15; an item without `abils_obj` gives 0 and no health display.
    const double old_health = abilities()["health"].numberOr(0);
    mergeInto(player_defn, item);
    player_defn.set("id", first_id);
    const double health_change = abilities()["health"].numberOr(0) - old_health;
    // The list holds x, y and, if present, the rotation. It is applied after the merge, so it wins
    // over `phys_x` and `phys_y` in the same item. Without it the view is not moved.
    if (const Value xyr = item["xyr"]; xyr.size() >= 2) {
        player_defn.set("phys_x", xyr[0]);
        player_defn.set("phys_y", xyr[1]);
        if (!xyr[2].isNil()) player_defn.set("phys_rot", xyr[2]);
        updateView(anim_ms);
    }

    reactions.showEffect(item, anim_ms);
    preview().removePath();
    if (health_change != 0)
        reactions.showHealthChange(health_change, anim_ms, item["eff"].text() != "gather");
}

void BattleItemPlayer::updateBulletFromChangeset(const Value& item, double anim_ms, int) {
    if (item.isNil()) return bullets().clear();
    if (bullets().apply(item, anim_ms)) collaborators_->reactions.onTurnStartAnims(false);
}

void BattleItemPlayer::gatherItem(const Value& item) {
    // The same item may be offered to any participant: only the own one, and only if `id_by` names
    // it, books the bonus.
    if (isOwn() && inPlay() && item["id_by"].textOr() == id())
        bookGatheredBonus(item["gather_bonus_item"].textOr());
}

void BattleItemPlayer::updateTurnSimEnd(int, double) {
    // Comes before the check, so that the bullets of a participant who has left are removed too.
    bullets().clear();
    if (!inPlay()) return;
    look().land();
    if (!isFieldItem()) {
        // The replay may have changed the record's rotation, so the player's own aim is put back
        // before the view is redrawn from it. A force of 1.3 is stored as 1.
        player_defn.set("phys_rot", limitAngle(aim().rot()));
        player_defn.set("phys_force", std::clamp(aim().force(), 0.0, 1.0));
    }
    updateView(-1);
    weapons().endTurn();
    updateTurnBeginUser();
}

void BattleItemPlayer::updateTurnBeginUser() {
    if (!inPlay()) return;
    aim().beginTurn();
    showUILabel();
    weapons().beginTurn();
    publishPosition(*this);
    if (isme == kOther && player_defn["isbot"].intOr(0) == 1) speakTaunt(*this);
    // Cleared only after the taunt has been started, so that the counts of the replayed turn are
    // still there for it; the next replay counts from nothing.
    last_turn_uievents.clear();
}

void BattleItemPlayer::updateOnFinish(int state) {
    // Tests disposal and not `inPlay`, so the finish can also play for a participant whose record
    // is already null.
    if (!isDisposed()) playFinish(*this, state);
}

bool BattleItemPlayer::onUserInteractionT(Point globalp, TouchPhase phase) {
    const Ref<UISprite>& body = look().player_bg_img;
    if (!inPlay() || !body || !body->stage()) return false;
    // Not from the body, whose bobbing would make the aim tremble.
    const Point offset = wholePixels(globalp - localToGlobal());
    // The own capsule follows a touch at any distance, and the method still gives false, so the
    // touch stays available to others.
    if (isOwn()) aim().onPointer(offset, phase);
    // The tap area is a square around the item: an offset of (15, -20) hits it, (21, 0) does not.
    // Later phases of a hit are used up as well, but only the first shows the hint.
    if (!isFieldItem() || std::abs(offset.x) > NOSCROLL_STEP || std::abs(offset.y) > NOSCROLL_STEP)
        return false;
    if (phase == TouchPhase::Begin) showHint();
    return true;
}

bool BattleItemPlayer::doManualFire(bool ismanual) {
    return aim().doManualFire(ismanual);
}

int BattleItemPlayer::firesInTurn() const {
    return aim().firesInTurn;
}

std::array<Ref<UISprite>, 3> BattleItemPlayer::dragMarks() const {
    return aim().dragMarks();
}

void BattleItemPlayer::showUILabel() {
    if (look().title_lbl_root) look().title_lbl_root->setVisible(true);
}

void BattleItemPlayer::hideUILabel() {
    if (look().title_lbl_root) look().title_lbl_root->setVisible(false);
}

void BattleItemPlayer::updateView(double anim_ms) {
    look().updateView(anim_ms);
    // The id in the key gives each participant a time span of its own, so one that moves often
    // does not keep the others from publishing.
    if (inPlay() && zunTimeUtil::spanCheckElapsed("poi_player" + id(), 2000)) publishPosition(*this);
}

void BattleItemPlayer::updateBulletsBlicks(const std::vector<Ref<UISprite>>& lights) {
    look().updateBulletsBlicks(lights);
}

void BattleItemPlayer::updateActivePets(const FaceRequest& request) {
    face().updateActivePets(request);
}

const std::vector<Bullet>& BattleItemPlayer::activeBullets() const {
    return bullets().active();
}

}  // namespace apsis
