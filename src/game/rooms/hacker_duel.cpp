/*
 * Wires the outcomes of a colour game to statistics, sounds and what follows, then starts it and
 * schedules its rules.
 */
#include "game/rooms/hacker_duel.h"

#include "audio/sound_effect.h"
#include "core/functor.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "game/quests/game_quests.h"
#include "game/rooms/common/looks.h"
#include "game/widgets/game_tutorial.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

constexpr double kRulesDelayMs = 1500;

void showLoss() {
    UIDialog::showAlert(_l("LABEL.COLORG.LOOSE"), {.bg_style = dialog_looks::kNoticeBackground,
                                                   .text_ww = room_looks::kNoticeWidth,
                                                   .title = _l("ATTENTION")});
}

}  // namespace

void startHackerDuel(const Value& settings, const std::string& stat_page, std::function<void()> onWin) {
    // The alert waits 2500 ms, leaving the outcome in view. A stat_page of duel is counted as
    // duel_loose.
    const auto lose = [stat_page] {
        zunMixins::STAT_HIT({.manual = true, .page = stat_page + "_loose"});
        zunSoundEffect::soundPlay("sfx_dead");
        zunFunctor::delayCall(kDuelVerdictDelayMs, &showLoss);
    };
    // Runs onWin at once, so a caller that wants the outcome to stay in view has to wait
    // kDuelVerdictDelayMs itself.
    const auto win = [stat_page, onWin = std::move(onWin)] {
        zunMixins::STAT_HIT({.manual = true, .page = stat_page + "_win"});
        zunSoundEffect::soundPlay("sfx_boost");
        onWin();
    };
    // A copy, so that keys set on it during the game do not reach the caller's settings.
    GameQuests::startColorGame(
        {.onLoose = lose, .onWin = win, .settings = settings.asRecord().shallowCopy()});
    zunFunctor::delayCall(kRulesDelayMs, [] {
        GameTutorial::showTutorsChain({"INFOPAGE.BUGA_VIRUS_MINIGRULES1", "INFOPAGE.BUGA_VIRUS_MINIGRULES2"});
    });
}

}  // namespace apsis
