/*
 * Puts a pilot's face beside a capsule, changes its mood and sends it off at the end. Two nested
 * sprites share the work: the outer one takes place, transparency, facing and swelling, the inner
 * one the mood and a fixed scale. `createActivePets` has to come first, since the later calls do
 * nothing without the outer sprite.
 */
#include "game/battle/participant/pilot_face.h"

#include "anim/basic_anims.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"

namespace apsis {

namespace {

constexpr Point kFirstPlace{0, -50};
// Smaller than in the fitting room, and raised clear of the capsule.
constexpr double kScale = 0.62;
constexpr double kLift = 45;
constexpr double kPartingPush = 30;
constexpr double kPartingGrowth = 1.01;

void fadeAway(UISprite& face) {
    BasicAnims::unchildByAlpha(&face);
}

}  // namespace

void PilotFace::createActivePets(FaceAtlas* atlas) {
    if (!owner_.inPlay() || !(owner_.isOwn() || graphicsAtLeast(Graphics::k70))) return;
    face_ = BattleItemPlayer::constructVeskUI(owner_.player_artk, owner_.player_mehan_artk,
                                              owner_.player_ref_id, {.atlas = atlas});
    if (!face_) return;

    vesk_pers_ = UISprite::create("pilot");
    addAt(vesk_pers_, face_, {0, -kLift})->setScale(kScale);
    // Steering stays off until a second after the face is due to appear: with a wait of 2500 ms,
    // that is at 3500 ms. Moods may change before that.
    vesk_paused_ = true;
    addAt(owner_.field().blvesk_field, vesk_pers_, wholePixels(owner_.position() + kFirstPlace))->setAlpha(0);
    const int wait_ms = zunNumberUtil::randomInteger(2000, 4000);
    later(owner_, wait_ms, [](BattleItemPlayer& player) { player.face().appear(); });
    later(owner_, wait_ms + 1000, [](BattleItemPlayer& player) { player.face().vesk_paused_ = false; });
}

void PilotFace::appear() {
    if (!vesk_pers_) return;
    // A pilot beside a capsule that nobody can see yet would give its place away.
    awaits_capsule_ = owner_.alpha() <= 0 || !owner_.visible();
    if (!awaits_capsule_) BasicAnims::showByAlpha(vesk_pers_);
}

void PilotFace::updateActivePets(const FaceRequest& request) {
    if (!vesk_pers_ || vesk_pers_->isDisposed()) return;
    if (awaits_capsule_) appear();
    if (!request.mood) {
        if (!vesk_paused_)
            BattleFauna::updateAIVesk(owner_.field().fauna_ai, vesk_pers_, owner_, request.temp_force_push);
        return;
    }
    if (request.unimportant && !mood().empty()) return;
    BattleItemPlayer::switchVeskUIMood(face_, *request.mood);
    if (!request.mood_reset || request.mood->empty()) return;
    // The mood is compared when the time is up, so a different one set in between stays.
    later(*face_, *request.mood_reset, [mood = *request.mood](UISprite& face) {
        if (BattleItemPlayer::getVeskUIMood(&face) == mood) BattleItemPlayer::switchVeskUIMood(&face);
    });
}

void PilotFace::swell() {
    if (!vesk_pers_) return;
    // A tag of its own, or the next step of the flight would stop it.
    const double facing = vesk_pers_->scaleX() < 0 ? -1 : 1;
    zunTimelineAnimation::create("vesk_swell", true)
        ->addTrack(PROPERTY_SCALE_X, {{0, facing}, {0.8, 1.2 * facing}, {1.5, 1.2 * facing}, {2.4, facing}})
        .addTrack(PROPERTY_SCALE_Y, {{0, 1}, {0.8, 1.2}, {1.5, 1.2}, {2.4, 1}})
        .playOn(vesk_pers_, true);
}

void PilotFace::letGo(double dy) {
    BattleFauna::detachVesk(vesk_pers_);
    updateActivePets({.temp_force_push = FacePush{0, dy, kPartingGrowth}});
}

void PilotFace::rejoice(double seconds) {
    if (!vesk_pers_) return;
    BattleItemPlayer::switchVeskUIMood(face_, BattleItemPlayer::kMoodHappy);
    // With `seconds` at 2, the push upward comes at 2000 ms and the fading at 5000 ms, which
    // leaves three seconds of flight.
    later(owner_, seconds * 1000, [](BattleItemPlayer& winner) { winner.face().letGo(-kPartingPush); });
    later(*vesk_pers_, (seconds + 3) * 1000, &fadeAway);
}

void PilotFace::fall() {
    if (!vesk_pers_) return;
    BattleItemPlayer::switchVeskUIMood(face_, BattleItemPlayer::kMoodDead);
    // The push needs the sprite, so it comes before `vesk_pers_` is emptied; from then on updates
    // and swelling leave the fading pilot alone.
    letGo(kPartingPush);
    later(*std::exchange(vesk_pers_, nullptr), 1000, &fadeAway);
}

}  // namespace apsis
