// The celebration of an assembled collection.
#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "data/game_db.h"
#include "game/rooms/collections.h"
#include "game/widgets/artk_icon.h"

namespace apsis {
namespace {

constexpr double kSeedSize = 0.1;
constexpr double kGlowScale = 7;
constexpr double kPrizeScale = 1.3;
constexpr double kPrizeDelaySec = 1.3;
constexpr double kFullTurn = 2 * 3.14;
// Each part circles further out than the one before it, by this much of an icon.
constexpr double kOrbitStep = 0.3;
constexpr double kPartsLeaveMs = 1200;
constexpr double kCelebrationMs = 3500;

// A holder whose origin is the middle of the item's icon, or `distance` icon widths above it.
Ref<UISprite> holdIcon(int artk_id, double distance) {
    // Animations act on the holder, so scaling and turning happen about its origin, not the icon's
    // corner. An unknown item leaves the holder empty, and the celebration goes on without that
    // icon.
    const auto holder = UISprite::create();
    if (const TArtikul* artk = TArtikul::getArtikulById(artk_id)) {
        const Ref<UISprite> icon = ArtkIcon::constructArtkImage(*artk);
        holder->addChildAligned(icon, 0, 0, 0, distance * icon->ww());
    }
    return holder;
}

void addGlow(UISprite& scene) {
    const Ref<UISprite> glow = UISprite::wrapAround("bteff_ini2", 0, 0, 0.5, 0.5);
    // The glow is mere decoration, so a missing picture does not stop the scene.
    if (!glow) return;
    glow->setScale(kGlowScale);
    scene.addChild(glow);
    BasicAnims::showByPopOut(glow, 0, 0, {.size = kSeedSize});
    BasicAnims::showByAlpha(glow, 0.3);
    BasicAnims::decorateWithRotation(glow, 2);
}

void addPart(UISprite& scene, int artk_id, int index, int count) {
    const auto arm = UISprite::create();
    arm->setRotation(index * kFullTurn / count);
    scene.addChild(arm);
    const Ref<UISprite> holder = holdIcon(artk_id, 1 + index * kOrbitStep);
    arm->addChild(holder);
    BasicAnims::showByPopOut(holder, 0, 0, {.fade_in = 1, .size = kSeedSize});
    // Turns the holder inside its arm, so the icon circles the centre while the arm keeps its
    // starting angle.
    BasicAnims::decorateWithRotation(holder, 1.5);
    // The parts start shrinking into the middle at 1.2 seconds, just before the prize pops out
    // there at 1.3. The two times belong together.
    zunFunctor::delayCall(kPartsLeaveMs, whileAlive(arm, [](UISprite& leaving) {
                              BasicAnims::unchildByPopInto(&leaving, 0, 0,
                                                           {.fade_off = 1, .size = kSeedSize});
                          }));
}

void addPrize(UISprite& scene, int artk_id) {
    const Ref<UISprite> prize = holdIcon(artk_id, 0);
    prize->setScale(kPrizeScale);
    scene.addChild(prize);
    BasicAnims::showByPopOut(prize, 0, 0, {.delay = kPrizeDelaySec, .size = kSeedSize, .time = 0.3});
    BasicAnims::showByAlpha(prize, 1, {.delay = kPrizeDelaySec});
    BasicAnims::decorateWithUpDown(prize, 1.7, 0, 30);
}

}  // namespace

// Glow, parts and prize are added in this order so that each is drawn over the one before, with
// the prize on top. They share one scene, so fading that out after 3.5 seconds clears everything.
void Collections::animateWin(const Ref<UISprite>& prnt, int targ_artk_id,
                             const std::vector<int>& parts_artk_ids) {
    if (!prnt) return;
    const auto scene = UISprite::create();
    scene->name = "celebration";
    prnt->addChildAligned(scene);
    addGlow(*scene);
    const int count = static_cast<int>(parts_artk_ids.size());
    for (int index = 0; index < count; ++index) addPart(*scene, parts_artk_ids[index], index, count);
    addPrize(*scene, targ_artk_id);
    // The guard matters when the parent is taken down before the time is up.
    zunFunctor::delayCall(kCelebrationMs,
                          whileAlive(scene, [](UISprite& over) { BasicAnims::unchildByAlpha(&over, 1); }));
    zunSoundEffect::soundPlay("sfx_fanfare");
}

}  // namespace apsis
