/*
 * Chooses the lesson for the turn that is starting, by queue and turn in the first two beginner
 * queues and by battle number elsewhere. showTurnTutorial is the entry; it schedules the panels
 * with a delay instead of opening them at once. Each delayed step passes through whileInPlay, so a
 * lesson lapses if the own capsule is gone when its time comes. Two things outlast a call: the
 * weapon fixed in BattleItemPlayer::tut_fixedweapon, and the process flag that keeps the first
 * advice from repeating.
 */
#include "game/battle/screen/battle_tutorial.h"

#include "core/process_flags.h"
#include "data/constants.h"
#include "display/container_tags.h"
#include "game/battle/constants_zq.h"
#include "game/battle/main_battle.h"
#include "game/battle/screen/battle_notices.h"
#include "game/city/corporations.h"
#include "game/widgets/game_tutorial.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

struct PageLesson {
    int battle;
    int delay_ms;
    const char* page;
    // Decides two things in showPage: whether open hints are cleared first, and whether the page
    // is shown with PROB_EVERY_TIME or with a probability of 0.
    bool always;
};
constexpr int kLessonDelayMs = 500;
constexpr int kSlotArrowSeconds = 5;

constexpr PageLesson kPageLessons[] = {
    {Constants::FEAT_CMB_INVIS1T, 1500, "TUTORIAL.BATTLE.CMB2", true},
    {Constants::FEAT_CMB_CORPFORA, 2000, "TUTORIAL.BATTLE.CMB3", false},
    {8, 2000, "TUTORIAL.BATTLE.CMB4", false},
    {10, 2000, "TUTORIAL.BATTLE.CMB5", false},
};

// The action waits for the delay, and is dropped if the own capsule has left the battle by then.
std::function<void()> whileInPlay(MainBattle& screen, std::function<void()> action) {
    // The capsule is bound now, but inPlay() is asked when the action runs, so a capsule lost
    // during the delay counts as gone.
    return whileAlive(screen.current_player_me, [action = std::move(action)](BattleItemPlayer& me) {
        if (me.inPlay()) action();
    });
}

InfoPanelOptions standingAdvice(const char* key) {
    return {.format = {.wrap = true}, .frac_pos = {0.5, 0.3}, .stat_hit_base = key, .time = 0, .ww = 500};
}

// The options' statistics name doubles as the text key, so it must be set; standingAdvice sets it.
void showAdvice(const InfoPanelOptions& options) {
    UIHinting::addInfoPanel(_lh(options.stat_hit_base), dialog_looks::kInfoPanelBackground, options);
}

void teachShooting(MainBattle& screen) {
    GameTutorial::cancelAllTutors();
    // Takes effect at once, before the delayed tutorial opens, so the weapon is already fixed
    // during that second.
    BattleItemPlayer::tut_fixedweapon = ConstantsZQ::ABILS_DEFAULT;
    const auto advise = whileInPlay(screen, [] {
        // The flag is tested inside the guarded action, so a capsule that has left play does not
        // use up the single showing.
        if (firstTimeInProcess("__CMB0_INF1")) showAdvice(standingAdvice("TUTORIAL.BATTLE.CMB0_INF1"));
    });
    zunFunctor::delayCall(
        1000, whileInPlay(screen, [advise] {
            if (GameTutorial::showTutorsChain({"TUTORIAL.BATTLE.CMB0", "TUTORIAL.BATTLE.CMB0_2"},
                                              {.prob = GameTutorial::PROB_EVERY_TIME})) {
                GameTutorial::setOnTutorShown(advise);
            }
        }));
}

// The second battle teaches a weapon in each of its first two turns: an arrow at its slot, and advice. The
// later advice may be closed, and goes by itself after a while.
struct WeaponLesson {
    int turn;
    const char* slot;
    const char* advice;
    bool closable;
};
constexpr WeaponLesson kWeaponLessons[] = {
    {0, "weapspr_jumper", "TUTORIAL.BATTLE.CMB1_INF1", false},
    {1, "weapspr_pistol", "TUTORIAL.BATTLE.CMB1_INF2", true},
};

InfoPanelOptions weaponAdvice(const WeaponLesson& lesson) {
    InfoPanelOptions advice = standingAdvice(lesson.advice);
    if (!lesson.closable) return advice;
    advice.close_bt = true;
    advice.text_pos = {0.45, 0.5};
    advice.time = 20;
    advice.ww = 400;
    return advice;
}

void teachWeapon(MainBattle& screen, const WeaponLesson& lesson) {
    zunFunctor::delayCall(
        kLessonDelayMs, whileInPlay(screen, [lesson] {
            GameTutorial::cancelAllTutors();
            // Without the slot on the stage there is no arrow, but the advice below is still
            // shown.
            if (const Ref<UISprite> slot = ContainerTags::getContainer(lesson.slot)) {
                UIHinting::addSpriteArrow(
                    slot, -30, 0,
                    {.autoclose = kSlotArrowSeconds, .frac_pos = {0, 0.5}, .refpic = "tutorial_arrow"});
            }
            showAdvice(weaponAdvice(lesson));
        }));
}

void showPage(const PageLesson& lesson) {
    const int corporation = Corporations::homeCorporation();
    // Corporations are counted from 0 here and from 1 in the page's parameter: corporation 0 is
    // passed as 1.
    GameTutorial::showTutorById(lesson.page, {.clear_uihintings = lesson.always,
                                              .params = {{"corp_id", corporation + 1}},
                                              .prob = lesson.always ? GameTutorial::PROB_EVERY_TIME : 0});
}

}  // namespace

// Turns count from 0. The second beginner queue returns even on turns without a lesson, so it
// cannot reach the page lessons. The first queue has its lesson on turn 0, and its later turns end
// at the test for turn 0 further down.
void showTurnTutorial(MainBattle& screen) {
    const std::string& queue = MainBattle::current_battle_queue;
    const int turn = screen.combat_sturn;
    if (queue == ConstantsZQ::QUEUE_NOOBQQ[0] && turn == 0) return teachShooting(screen);
    if (queue == ConstantsZQ::QUEUE_NOOBQQ[1]) {
        for (const WeaponLesson& lesson : kWeaponLessons) {
            if (lesson.turn == turn) return teachWeapon(screen, lesson);
        }
        return;
    }
    if (turn != 0) return;
    for (const PageLesson& lesson : kPageLessons) {
        if (lesson.battle != screen.combat_num) continue;
        zunFunctor::delayCall(lesson.delay_ms, whileInPlay(screen, [lesson] { showPage(lesson); }));
    }
}

}  // namespace apsis
