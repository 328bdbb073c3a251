// From the end of a battle back to the city: asking for the result, and what follows from it.
#include "core/configs.h"
#include "core/constants.h"
#include "core/number_util.h"
#include "display/state_man.h"
#include "game/battle/link/result_page.h"
#include "game/battle/rt_core.h"
#include "game/battle/shutters.h"
#include "game/city/main_city.h"
#include "game/quests/game_quests.h"
#include "game/rooms/buildst_room.h"
#include "game/social/game_ratings.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/spinner.h"

namespace apsis {
namespace {

// Whoever set out from the map comes back to it.
void reopenMap() {
    const Ref<MainCity> city = MainCity::onStage();
    if (city && city->selectedCapsule && MainCity::last_battle.location >= 0) city->openMap(false);
}

void enterCity(const Value& answer) {
    const auto book = [answer] {
        RtCore::handleRtResults(answer);
        // The city is still being built.
        zunFunctor::delayCall(1, reopenMap);
    };
    const bool is_there_already =
        zunStateMan::startTransition(Constants::UISTATE_MAINCITY, {.after_transition = book});
    if (is_there_already) book();
}

void retryOrGiveUp(const std::string& battle_id, const std::string& token, int tries_left) {
    const char* page = tries_left > 0 ? "server-error/cmd_RtEnd" : "server-error/cmd_RtEnd_final";
    zunMixins::STAT_HIT({.manual = true, .page = zunConfigs::GA_PATHS.WARN + page});
    if (tries_left > 0) {
        zunFunctor::delayCall(zunNumberUtil::randomInteger(1500, 3000),
                              [=] { RtCore::requestRtResults(battle_id, token, tries_left - 1); });
    } else {
        zunStateMan::startTransition(Constants::UISTATE_MAINCITY);
        Shutters::openShutters();
    }
}

void creditCrystals(const BattleResult& result) {
    GameRatings::StatUserOmb(result.record["bonus_real"].intOr(0), [result] {
        if (result.won) zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMELOCCO);
        zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMEEND,
                                    Value::record({{"rt_data", result.record}}));
    });
}

void refreshPlayer() {
    // The battle has changed the experience and the energy on the server.
    Core::getCurrentUser()->expen_preinited = false;
    Core::requestUserUpdates([](TUser* user) {
        zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_ARTFCHANGED);
        GameQuests::UpdateQQInfo(user);
    });
}

}  // namespace

void RtCore::requestRtResults(const std::string& battle_id, const std::string& client_rt_token, int max_try,
                              std::function<void()> onFinished) {
    BuildstRoom::resetMusic();
    showBusySpinner();
    Shutters::closeShutters();

    const auto finish = [onFinished = std::move(onFinished)] {
        hideBusySpinner();
        if (onFinished) onFinished();
    };
    GameServer::cmd_RtEnd(
        seatParams(battle_id, client_rt_token),
        [finish](const Value& answer) {
            finish();
            enterCity(answer);
        },
        [=](const Value&) {
            finish();
            retryOrGiveUp(battle_id, client_rt_token, max_try);
        });
}

void RtCore::handleRtResults(const Value& answer, bool silently) {
    const Value rt_data = answer["rt_data"];
    // An error has no result to book, and nor has a tournament's viewer, whose pending battle stays until its
    // start is found to have passed.
    if (rt_data["error"].optionalInt() != 0 || rt_data["winner"].isNil()) {
        zunMixins::LOG("RtCore: no result to book", rt_data);
        return Shutters::openShutters();
    }

    const BattleResult result(rt_data);
    const std::vector<std::string> awards = bookResult(result);
    silently ? Shutters::openShutters() : queueResultPage(result);
    for (const std::string& award : awards) Core::tapArtikul(award, 1);
    creditCrystals(result);
    MainCity::BATTLE2AUTOSTART.reset();
    refreshPlayer();
}

}  // namespace apsis
