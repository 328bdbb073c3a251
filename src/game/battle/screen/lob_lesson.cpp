#include "game/battle/screen/lob_lesson.h"

#include "display/container_tags.h"
#include "game/battle/main_battle.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/support.h"
#include "game/battle/participant/weapon_choice.h"
#include "game/battle/screen/battle_notices.h"
#include "game/battle/screen/field_touches.h"

namespace apsis {
namespace {

constexpr double kLookEveryMs = 250;
// Its point bobs up from the place by so much, no more, or the player would aim above the place.
constexpr int kArrowAbove = -8;

// What the place depends on. The place is looked for again only when that changes.
struct Situation {
    std::string weapon;
    Point me;
    Point opponent;

    bool operator==(const Situation&) const = default;
};

struct Lesson {
    int turn;
    Ref<UISprite> spot;  // In the aim wheel, so that it moves with the capsule.
    std::optional<Situation> last;
    bool told = false;
    bool pointed = false;
};

const BattleItemPlayer* nearestOpponent(const BattleItemPlayer& me) {
    const BattleItemPlayer* nearest = nullptr;
    for (const Ref<BattleItemPlayer>& other : me.field().participants()) {
        if (other->isme != BattleItemPlayer::kOther || !other->inPlay()) continue;
        if (!nearest ||
            distance(other->position(), me.position()) < distance(nearest->position(), me.position()))
            nearest = other.get();
    }
    return nearest;
}

bool isOver(const BattleItemPlayer& me, const Lesson& lesson) {
    return !me.inPlay() || me.aim().firesInTurn > 0 || me.field().waiting4server != MainBattle::kAiming ||
           me.field().combat_sturn != lesson.turn;
}

bool meetsStraight(const BattleItemPlayer& me, const BattleItemPlayer& opponent, const std::string& weapon) {
    return me.aim().meetsFrom(wholePixels(opponent.position() - me.position()), opponent, weapon);
}

// Where the pointer lobs the shot onto the opponent, and where the field, not a panel, takes the pointer.
std::optional<Point> lobPlace(const BattleItemPlayer& me, const BattleItemPlayer& opponent,
                              const std::string& weapon) {
    const Point capsule = me.localToGlobal();
    return me.aim().pointerToMeet(opponent, weapon,
                                  [&](Point place) { return me.field().touches().reaches(capsule + place); });
}

void addArrow(const Ref<UISprite>& spot) {
    UIHinting::addSpriteArrow(spot, 0, kArrowAbove, {.frac_pos = {0, 0}, .refpic = "tutorial_arrow"});
}

// True once the turn no longer needs the lesson.
bool look(BattleItemPlayer& me, Lesson& lesson) {
    if (isOver(me, lesson)) {
        UISprite::unchild(lesson.spot);
        return true;
    }
    const std::string& weapon = me.weapons().selected();
    const BattleItemPlayer* opponent = nearestOpponent(me);
    if (!opponent || !PathPreview::shoots(weapon)) {
        lesson.spot->setVisible(false);
        lesson.last.reset();
        return false;
    }
    const Situation now{weapon, me.position(), opponent->position()};
    if (lesson.last == now) return false;
    lesson.last = now;

    if (meetsStraight(me, *opponent, weapon)) {
        lesson.spot->setVisible(false);
        return false;
    }
    // Told first, since the place is sought where the panel leaves the field free.
    if (!lesson.told) showLesson("TUTORIAL.BATTLE.CMB1_INF3", {}, dialog_looks::kNoticeBackground);
    const std::optional<Point> place = lobPlace(me, *opponent, weapon);
    if (!lesson.told && !place) UIHinting::cancelInfoPanels();
    lesson.told = lesson.told || place.has_value();
    if (place && !std::exchange(lesson.pointed, true)) addArrow(lesson.spot);
    lesson.spot->setVisible(place.has_value());
    if (place) lesson.spot->setPosition(*place);
    return false;
}

}  // namespace

void teachLob(BattleItemPlayer& me, int turn) {
    const Ref<UISprite>& wheel = me.look().player_targa;
    auto lesson = std::make_shared<Lesson>(Lesson{.turn = turn});
    if (!wheel || isOver(me, *lesson)) return;
    lesson->spot = UISprite::create("lob place");
    lesson->spot->setVisible(false);
    wheel->addChild(lesson->spot);
    ContainerTags::tagContainer(lesson->spot, "lob_place");
    lesson->spot->startLocalTimer_tf(
        kLookEveryMs, whileAlive(&me, [lesson](BattleItemPlayer& player) { return look(player, *lesson); }));
}

}  // namespace apsis
