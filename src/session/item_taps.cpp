#include "session/item_taps.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "core/constants.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/hooks.h"
#include "session/spinner.h"

namespace apsis {
namespace {

constexpr double kFlushPeriodSec = 5;

// A tap in flight. Its command and the refresh of the player leave in one batch, whose answers are handled
// in order, so the result is known by the time the refresh completes the tap. A failure of either keeps its
// share of `taps_inhandling`.
struct PendingTap {
    std::string catalogue_idd;
    bool on_owned_item = false;
    ItemTapOptions options;
    TapResult result;
};

// The caller learns that a refused tap gave nothing, and the client does nothing of what it would have done.
AnswerHandler markFailed(const std::shared_ptr<PendingTap>& tap) {
    return [tap](const Value&) { tap->result.failed = true; };
}

void complete(const PendingTap& tap, TUser* refreshed) {
    if (tap.options.lock_ui) hideBusySpinner();
    if (!tap.result.failed) {
        GameActions::applyArtikulTapPost(refreshed, tap.catalogue_idd, tap.options, tap.on_owned_item);
    }
    Core::finishTapShare();
    if (tap.options.onOk) tap.options.onOk(tap.result);
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_ARTFCHANGED);
}

// A caller's spinner or count that waits for the end of the tap would otherwise wait for good: its refresh
// has failed behind the error dialog.
void abandon(PendingTap& tap) {
    tap.result.failed = true;
    if (tap.options.lock_ui) hideBusySpinner();
    if (tap.options.onOk) tap.options.onOk(tap.result);
}

void refreshAndComplete(const std::shared_ptr<PendingTap>& tap) {
    if (tap->options.lock_ui) showBusySpinner();
    Core::requestUserUpdates([tap](TUser* user) { complete(*tap, user); }, nullptr, true, false,
                             [tap](const Value&) { abandon(*tap); });
}

}  // namespace

bool ItemTaps::sendChanges(TUser* user, bool lockmod) {
    user = GameDBv3::userOrCurrent(user);
    if (!Core::isCurrentUser(user)) return false;

    if (lockmod) {
        // The spinner goes after a failure too, or it would stay up for good.
        const auto hide = [](const Value&) { hideBusySpinner(); };
        GameServer::userSendChanges(user, showBusySpinner, hide, hide);
    } else {
        GameServer::userSendChanges(user);
    }
    return true;
}

void ItemTaps::checkUserPings() {
    if (zunTimeUtil::spanCheckElapsedSec("updchanges", kFlushPeriodSec)) sendChanges();
}

void ItemTaps::sendUpdateFences(bool enabled) {
    sendChanges();
    GameServer::cmd_UserSetUpdateFence(enabled, Value::record());
}

bool ItemTaps::tapsInProgress(bool allactivi) {
    return taps_inhandling > 0 || GameServer::countServerMagazCalls() > 0 ||
           (allactivi && GameServer::countServerCalls() > 0);
}

void ItemTaps::finishTapShare() {
    taps_inhandling = std::max(taps_inhandling - 1, 0);
}

bool ItemTaps::tapArtikul(std::string_view art_idd, int artk_cnt, ItemTapOptions overloads) {
    zunMixins::LOG(fmt::format("tapArtikul: {}, cnt={}", art_idd, artk_cnt));
    if (!overloads.skip_balance_check &&
        GameServer::artkPrepareTapBalance(art_idd, artk_cnt, &overloads) != TapCheck::Ok) {
        zunMixins::LOG("tapArtikul: error, no money");
        sessionHooks().openBankOnTapError(overloads);
        return false;
    }

    const Value data = Value::record({{"artk_idd", TArtikul::parseIdd(art_idd).idd}});
    if (artk_cnt > 1) data.set("artk_cnt", artk_cnt);
    const auto tap = std::make_shared<PendingTap>(
        PendingTap{std::string(art_idd), false, std::move(overloads), {.answer = Value::record()}});
    const auto onAnswer = [tap](const Value& answer) {
        zunMixins::LOG("tapArtikul cmd_TapArtk finished", answer);
        finishTapShare();
        tap->result.answer = answer.shallowCopy();
    };

    taps_inhandling += 2;  // the command and the refresh
    GameServer::artkSendStat(art_idd, true);
    sendChanges();
    GameServer::cmd_TapArtk(data, onAnswer, markFailed(tap));
    refreshAndComplete(tap);
    return true;
}

bool ItemTaps::tapArtifact(std::string_view artf_idd, int artk_cnt, ItemTapOptions overloads) {
    zunMixins::LOG(fmt::format("tapArtifact: {}, cnt={}", artf_idd, artk_cnt));
    const ItemReference reference = TArtikul::splitIdd(artf_idd);
    const TUser* user = Core::getCurrentUser();
    const Ref<TArtifact> item = user ? user->getArtf(reference.object_id) : nullptr;
    if (!item) return false;

    const std::string catalogue_idd =
        TArtikul::makeIdd(item->artikul_id, reference.profile_id, reference.mul);
    const auto tap = std::make_shared<PendingTap>(
        PendingTap{catalogue_idd, true, std::move(overloads), {.answer = nullptr}});

    ++taps_inhandling;
    GameServer::artkSendStat(catalogue_idd, false);
    sendChanges();
    GameServer::cmd_TapArtf(Value::record({{"artf_idd", artf_idd}, {"artf_cnt", std::max(artk_cnt, 1)}}), {},
                            markFailed(tap));
    refreshAndComplete(tap);
    return true;
}

void GameActions::applyArtikulTapPost(TUser* user, std::string_view art_idd, const ItemTapOptions&, bool) {
    const ParsedIdd parsed = TArtikul::parseIdd(art_idd);
    if (!parsed.isTappable() || !parsed.profile->hasAction("reset_nick")) return;
    sessionHooks().selectCorporationZERO(user);
    Core::sendChanges(user);
}

}  // namespace apsis
