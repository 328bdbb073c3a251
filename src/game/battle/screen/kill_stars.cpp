// The stars that fly out of a destroyed capsule and go to whoever comes near them first.
#include <cmath>

#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "base/number.h"
#include "core/configs.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/battle/main_battle.h"
#include "game/battle/participant/field_effects.h"
#include "game/battle/screen/battle_notices.h"

namespace apsis {
namespace {

constexpr int kStepsBetweenChecks = 4;
// A star set free in turn 7 may be collected through turn 9 and fades once turn 10 begins.
constexpr int kTurnsOfLife = 2;
// How long the player named by ignore_id has to wait, while the others may collect at once.
constexpr int kHeadStartMs = 5000;
constexpr double kMagnetReachInRadii = 6;
constexpr double kMagnetPull = 0.025;
constexpr double kMagnetGrip = 0.03;
constexpr Interval kWanderSpeed = {-0.3, 0.3};
constexpr double kStarScale = 0.5;
// A star sets off slowly, back along the shot that set it free.
constexpr double kLaunchAlongShot = -0.2;

// A star that runs itself once fly() is called. step() ends the flight or finds a collector, and
// leaves any magnet pull in pull_, from where steer() takes it. The screen is held weakly, so a
// star does not keep a closed battle alive.
class KillStar : public UISprite {
public:
    // The radius comes already squared, to be compared with squared distances without a root. The
    // magnet is looked up once, so an effect gained or lost later does not change a star in
    // flight.
    KillStar(MainBattle& screen, std::string idd, std::string ignore_id, double squared_radius)
        : UISprite("kill star"),
          screen_(&screen),
          idd_(std::move(idd)),
          ignore_id_(std::move(ignore_id)),
          squared_radius_(squared_radius),
          last_turn_(screen.combat_sturn + kTurnsOfLife),
          has_magnet_(GameDBv3::getUserTimedEffects(nullptr).has(ConstantsZQ::ABILS_MAGBNS)) {}

    void fly(Point velocity) {
        BasicAnims::decorateWithSinfly(
            this, {.auto_orient = AutoOrient::Spin,
                   .blend_time = 2,
                   .onStep = whileAlive(this, [](KillStar& star, UISprite&) { return star.step(); }),
                   .speed = zunNumberUtil::randomFloat(0.05, 0.1),
                   .steer = whileAlive(this, &KillStar::steer),
                   .vx = velocity.x,
                   .vx_ft = kWanderSpeed,
                   .vy = velocity.y,
                   .vy_ft = kWanderSpeed});
    }

private:
    // True ends the flight.
    bool step() {
        // Turns, distances and the magnet are looked at on every fourth step only; between them
        // the star just flies.
        if (++steps_ % kStepsBetweenChecks != 0) return false;
        const Ref<MainBattle> screen = screen_.lock();
        if (!screen || screen->battle_finished || screen->combat_sturn > last_turn_) {
            BasicAnims::unchildByAlpha(this);
            return true;
        }
        for (const Ref<BattleItemPlayer>& player : screen->participants()) {
            if (!mayCollect(*player)) continue;
            const Point offset = player->position() - position();
            const double squared_distance = offset.x * offset.x + offset.y * offset.y;
            // The reach is squared as well: 6 radii make 36 times the squared radius. Only the own
            // player's magnet acts on this screen.
            if (has_magnet_ && player->isOwn() &&
                squared_distance < kMagnetReachInRadii * kMagnetReachInRadii * squared_radius_) {
                // The pull grows with the distance: an offset of 40 gives 1, one of 80 gives 2.
                pull_ = offset * kMagnetPull;
            }
            // The first player in range in the order of participants() gets the star, even if a
            // later one is nearer.
            if (squared_distance < squared_radius_) {
                giveTo(player);
                return true;
            }
        }
        return false;
    }

    bool mayCollect(const BattleItemPlayer& player) const {
        if (!player.inPlay() || player.isFieldItem()) return false;
        return player.id() != ignore_id_ || zunTimeUtil::getTickMs() >= born_ms_ + kHeadStartMs;
    }

    void steer(Interval& vx, Interval& vy) {
        // Taking the pull empties it, so each one bends the flight once. When step() sets no new
        // one, the star goes back to plain wandering.
        const std::optional<Point> pull = std::exchange(pull_, std::nullopt);
        if (!pull) return;
        vx = {mix(vx.from, pull->x, kMagnetGrip), mix(vx.to, pull->x, kMagnetGrip)};
        vy = {mix(vy.from, pull->y, kMagnetGrip), mix(vy.to, pull->y, kMagnetGrip)};
    }

    void giveTo(const Ref<BattleItemPlayer>& collector) {
        zunSoundEffect::soundPlay("sfx_bonus", 5000);
        // The bonus itself is granted only for the own player; the figures below fly off whoever
        // collected the star.
        if (collector->isOwn()) grantWithNotice(idd_, "LABEL.BATTLE_GATHER_BONUS", 3);
        if (const std::optional<PriceProfile> gain = TArtikul::parseIdd(idd_).profile) {
            if (gain->mexp.value_or(0) != 0) showGain(collector, "skill_exp", 1);
            // The amount may be negative in the profile, but the sign is dropped: -50 is shown as
            // "+50".
            if (gain->mgame != 0) showGain(collector, "money_game", std::abs(gain->mgame));
        }
        // step() returns true right after this without touching the star again.
        unchild(this);
    }

    static void showGain(const Ref<UISprite>& collector, const char* icon, double amount) {
        UIHinting::addSpriteFlyoff(icon, "+" + numberToText(amount), collector, 0.5, 0.5,
                                   capsuleFlyoff("bfly", true));
    }

    const Weak<MainBattle> screen_;
    const std::string idd_;
    const std::string ignore_id_;
    const double squared_radius_;
    const int last_turn_;
    const bool has_magnet_;
    // Taken when the star is made, so the head start runs from then.
    const std::int64_t born_ms_ = zunTimeUtil::getTickMs();
    int steps_ = 0;
    std::optional<Point> pull_;
};

}  // namespace

// Despite its name, radius_add is a squared collecting radius: to collect within 30 pixels, pass
// 900. Any value below 1 selects the default, the scaled hit radius of a player, squared here.
void MainBattle::addKillStar(const std::string& bonus_idd, const Ref<UISprite>& or_to_pos, Point blt_dir,
                             const std::string& ignore_id, double radius_add) {
    const TArtikul* item = TArtikul::getArtikulByIdd(bonus_idd);
    // An unknown item, no sprite to start from or a screen off the stage means no star, without
    // any notice.
    if (!item || !or_to_pos || !stage()) return;
    if (radius_add < 1)
        radius_add = std::pow(btui_offsets().player_dists.static_hit_radius * fcb_globalscale, 2);

    const auto& size = zunConfigs::MODULES.zunAssetMan.artikul_size;
    const Ref<KillStar> star = make<KillStar>(*this, bonus_idd, ignore_id, radius_add);
    star->loadImage(item->icon_url,
                    {.hh = size[1], .pivot_pos = Point(0.5, 0.5), .preloader = false, .ww = size[0]});
    star->setScale(kStarScale);
    // The position is copied without conversion, so or_to_pos should lie in a layer that shares
    // its origin with blgbns_field, as the near layers do while scrolling.
    star->setPosition(or_to_pos->position());
    blgbns_field->addChild(star);
    BasicAnims::showByAlpha(star);
    // A shot direction of (10, 0) starts the star at (-2, 0).
    star->fly(blt_dir * kLaunchAlongShot);
}

}  // namespace apsis
