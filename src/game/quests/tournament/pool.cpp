// Reading the server's pool, and the three changes that a player can make to it.
#include <algorithm>

#include "core/i18n.h"
#include "game/city/main_city.h"
#include "game/quests/game_quests.h"
#include "game/quests/tournament/common.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/spinner.h"

namespace apsis {

using namespace tournament;

namespace {

constexpr char kWarningTaskTag[] = "totz";

std::string poolOf(int location) {
    return Location::records()[location]["totalizator"].textOr();
}

// Each call needs one endRequest with the same `silent`, on success and on failure alike. A
// missing one would leave isBusy true, and every later read of the pool would be skipped.
void beginRequest(bool silent = false) {
    ++GameRatings::corprinprogress;
    if (!silent) showBusySpinner();
}

void endRequest(bool silent = false) {
    --GameRatings::corprinprogress;
    if (!silent) hideBusySpinner();
}

void beginChange(const std::string& stat_page) {
    beginRequest();
    zunMixins::STAT_HIT({.page = stat_page});
}

// Wraps the answer to a successful change. The request must end before `onOk` runs, since
// reopening the dialog reads the pool and a read is skipped while busy. The roles are forgotten
// first for the same reason: they force that read. `operation` is kept as a bare pointer, so pass
// a string literal.
AnswerHandler onChanged(const char* operation, std::function<void()> onOk) {
    return [operation, onOk = std::move(onOk)](const Value& answer) {
        zunMixins::WARN(operation, answer);
        endRequest();
        forgetRoles();
        if (onOk) onOk();
    };
}

// The roles and the pool stay as they were, and the caller's callback is dropped.
void onChangeFailed(const Value&) {
    endRequest();
}

// Stakes are grouped under the entrant's id and do not name the entrant themselves, so the key is
// added to the found stake as `on_uid` for the betting dialog. The first match wins; without one
// the result is nil, which takePool reads as not being a viewer.
Value findStakeOf(const std::string& uid) {
    for (const auto& [entrant, stakes] : GameTotz::totz_data["viewers"].entries()) {
        for (const Value& stake : stakes.items()) {
            if (stake["who"].textOr() != uid) continue;
            stake.set("on_uid", entrant);
            return stake;
        }
    }
    return nullptr;
}

bool hasEntered(const std::string& uid) {
    const Value::List entrants = GameTotz::totz_data["players"].items();
    return std::any_of(entrants.begin(), entrants.end(), [&](const Value& id) { return id.textOr() == uid; });
}

void queueWarnings(const char* text_id) {
    // The start is copied into the task, so a later read that moves `totz_next_ts` does not shift
    // a task already queued.
    const auto warn = [text_id, start = GameTotz::totz_next_ts](zunLaterEvent& task) {
        return GameTotz::totalizatorWarnOnTiming(text_id, start, task);
    };
    zunLaterEvent::queueCall(warn, {kWarningTaskTag});
}

// The order matters: findStakeOf and hasEntered search `totz_data`, so it is stored first, and
// queueWarnings copies `totz_next_ts`, so that is set before the queueing. A player found among
// both the stakes and the entrants counts as a viewer only.
void takePool(const Value& pool, int location) {
    const std::string& uid = Core::getCurrentUser()->ref_nick;
    GameTotz::totz_data = pool;
    GameTotz::totz_mystake = findStakeOf(uid);
    GameTotz::totz_isViewer = !GameTotz::totz_mystake.isNil();
    GameTotz::totz_isPlayer = !GameTotz::totz_isViewer && hasEntered(uid);

    const int until_start = MainCity::startBattleGetTurnirTime(location);
    if (until_start > 0) GameTotz::totz_next_ts = GameDBv3::getUserServerTs() + until_start;
    // A read that finds no part of the player's leaves the warnings of an earlier one running.
    if (GameTotz::totz_isPlayer || GameTotz::totz_isViewer) {
        // Cancelling before queueing keeps a single warning task, however often the pool is read.
        zunLaterEvent::cancelCallByTag(kWarningTaskTag);
        if (until_start > 0) {
            queueWarnings(GameTotz::totz_isViewer ? "LABEL.MAIN_TOTALIZATORBOJ.ACTIVE_VIEWER_Z.WARNING"
                                                  : "LABEL.MAIN_TOTALIZATORBOJ.ACTIVE_PLAYER_Z.WARNING");
        }
    }
    if (const Ref<MainCity> city = MainCity::onStage()) city->updateViewSector(location);
}

void forgetPendingTournament() {
    zunLaterEvent::cancelCallByTag(kWarningTaskTag);
    std::optional<PendingBattle>& pending = MainCity::BATTLE2AUTOSTART;
    // A pending battle may have nothing to do with the tournament. Only one marked for viewing or
    // holding a tournament slot is dropped.
    if (pending && (pending->options.totz_view || !pending->options.totz_slot.isNil())) pending.reset();
}

}  // namespace

// The first location whose record has a `totalizator` is used, even if several do. The result is
// an index into the records, or -1.
int GameTotz::totalizatorLocation() {
    const Value all = Location::records();
    for (std::size_t index = 0; index < all.size(); ++index) {
        if (!all[index]["totalizator"].isNil()) return static_cast<int>(index);
    }
    return -1;
}

void GameTotz::totalizatorReadData(std::function<void()> onOk, bool silent) {
    if (!MainCity::onStage()) return;
    if (isBusy()) {
        return zunMixins::WARN("totalizatorReadData: skipped, _corprinprogress=" +
                               std::to_string(GameRatings::corprinprogress));
    }
    const int location = totz_location = totalizatorLocation();
    if (location < 0) {
        // Zero means known to have no part, unlike the -1 of forgetRoles. `onOk` is not called
        // here, so nothing that waits for the pool goes on.
        totz_isPlayer = totz_isViewer = 0;
        return;
    }
    // A record without a price leaves the last known one in place.
    last_entr_mreal_immediate =
        Location::records()[location]["entr_mreal_immediate"].textOr(last_entr_mreal_immediate);

    // The location travels with the request, so the answer is applied to the place it was asked
    // for even if `totz_location` changes meanwhile. The request ends before `onOk`, which may
    // start another one.
    const auto onPool = [location, silent, onOk = std::move(onOk)](const Value& pool) {
        endRequest(silent);
        takePool(pool, location);
        if (onOk) onOk();
    };
    const auto onError = [silent](const Value& error) {
        endRequest(silent);
        zunMixins::LOG("totalizatorReadData: failed", error);
    };
    beginRequest(silent);
    Core::getTotz(poolOf(location), onPool, onError);
}

// Tests neither the stage nor isBusy: askToEnter does so before the payment, and a refusal at this
// point would come after it.
void GameTotz::totalizatorAddPlayer(int buria_loc, std::function<void()> onOk) {
    GameQuests::submitQuestEvent(Value::record({{"totzplayer", 1}}));
    beginChange("stat/totz/ini_player");
    Core::addTotzPlayer(poolOf(buria_loc), onChanged("totalizatorAddPlayer", std::move(onOk)),
                        onChangeFailed);
}

void GameTotz::totalizatorAddViewer(int buria_loc, const std::string& on_uid, int stake_artk_id,
                                    std::function<void()> onOk) {
    if (!MainCity::onStage() || isBusy()) return;
    const std::string item = std::to_string(stake_artk_id);
    // Only asks whether the stake could be paid for. For item 7 the question is put as
    // `7|apply_viewer`, and NotEnoughMoney is the one answer that stops the stake.
    ItemTapOptions check_only = {.no_balance_predict = true};
    if (GameServer::artkPrepareTapBalance(item + "|apply_viewer", 1, &check_only) ==
        TapCheck::NotEnoughMoney) {
        zunMixins::ALERT(_l("LABEL.MAIN_TOTALIZATORBOJ.ACTIVE_VIEWER_Z.NOMONEY"));
        return;
    }

    GameQuests::submitQuestEvent(Value::record({{"totzviewer", 1}}));
    beginChange("stat/totz/ini_stake" + item);
    Core::addTotzViewer(poolOf(buria_loc), on_uid, stake_artk_id,
                        onChanged("totalizatorAddViewer", std::move(onOk)), onChangeFailed);
}

void GameTotz::totalizatorRemoveSelf(int buria_loc, std::function<void()> onOk) {
    if (!MainCity::onStage() || isBusy()) return;
    // Runs after the server has agreed, so a failed withdrawal keeps the warnings and the pending
    // battle.
    const auto onWithdrawn = [onOk = std::move(onOk)] {
        forgetPendingTournament();
        if (onOk) onOk();
    };
    beginChange("stat/totz/ini_clear");
    Core::clearTotzSelf(poolOf(buria_loc), onChanged("totalizatorRemoveSelf", onWithdrawn), onChangeFailed);
}

}  // namespace apsis
