// Sending and receiving parcels. The server moves the item; we then reload everyone whose items changed.
#include <fmt/format.h>

#include "audio/sound_effect.h"
#include "core/constants.h"
#include "core/functor.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/hooks.h"
#include "session/spinner.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

constexpr double kFanfareGapMs = 1000;

// What differs between receiving and sending. The views point at literals, so the copy kept by the
// answer handler stays valid after the call.
struct Direction {
    std::string_view quest_event;
    std::string_view result_text;
    std::string_view stat_page;
};

constexpr Direction kReceiving = {"pochtarecv", "LABEL.POCHTA_RECV_RESULT", "stat/pochta/receive"};
constexpr Direction kSending = {"pochtasend", "LABEL.POCHTA_SEND_RESULT", "stat/pochta/send"};

// Adds the share of `taps_inhandling` that `finishExchange` takes off. Call it after the
// `tapsInProgress` check, which would otherwise see this very exchange and refuse it.
void beginExchange(const Direction& direction) {
    sessionHooks().submitQuestEvent(Value::record({{std::string(direction.quest_event), 1}}));
    ++Core::taps_inhandling;
    showBusySpinner();
}

// Runs once the answer and all refreshes are in, so listeners to the broadcasts find the new
// items. The share goes last: while they run, `tapsInProgress` still holds and no second exchange
// can start.
void finishExchange() {
    zunSoundEffect::soundPlay("sfx_fanfare", kFanfareGapMs);
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_ARTFCHANGED);
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_VITRIN);
    hideBusySpinner();
    Core::finishTapShare();
}

// The text gets mode 1 or 0, and the page a matching ending: a parcel sent counts as
// "stat/pochta/send_ok", a refused one as "stat/pochta/send_err".
void showResult(const Direction& direction, bool exchanged) {
    UIDialog::showAlert(_l(direction.result_text, {{"mode", exchanged ? 1 : 0}}),
                        {.bg_style = dialog_looks::kNoticeBackground});
    zunMixins::STAT_HIT({.page = std::string(direction.stat_page) + (exchanged ? "_ok" : "_err")});
}

// Waits on empty functors, one for the answer and one for each party, and finishes when all have
// been applied. Sending to someone else waits for three, receiving for two. A failed command never
// applies its functor, so `finishExchange` does not run: the error handlers hide the spinner, and
// the share stays.
void exchange(const Direction& direction, const Value& data, const std::vector<TUser*>& parties,
              std::function<void()> onExchanged = {}) {
    const Ref<zunFunctor> answered = zunFunctor::noop();
    std::vector<Ref<zunFunctor>> awaited = {answered};

    const auto onAnswer = [direction, answered, onExchanged = std::move(onExchanged)](const Value& answer) {
        // The server may answer and still refuse; a missing field counts as refused. The wait goes
        // on to its end in both cases.
        const bool exchanged = answer["exchanged"].intOr(0) != 0;
        showResult(direction, exchanged);
        if (exchanged && onExchanged) onExchanged();
        answered->apply();
    };
    GameServer::cmd_PochtaExchange(data, onAnswer, [](const Value& answer) {
        GameServer::cmd_fatalError(answer);
        hideBusySpinner();
    });

    // Requested behind the exchange command, so that the records show the items after the move.
    for (TUser* party : parties) {
        const Ref<zunFunctor> refreshed = awaited.emplace_back(zunFunctor::noop());
        Core::requestUserUpdates([refreshed](TUser*) { refreshed->apply(); }, party, false, false,
                                 [](const Value&) { hideBusySpinner(); });
    }
    zunFunctor::waitForCompletion(awaited, finishExchange);
}

void notifyReceiver(const std::string& receiver) {
    TUser* sender = Core::getCurrentUser();
    const std::string body =
        _lh("GAME_EVENT.HOSTWALL.FNOTF:NEWEMAIL",
            {{"nick_from", sessionHooks().getUserWarNick(sender)}, {"gender", sender->gender}});
    zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_USERNOTF,
                               Value::record({{"body", body}, {"ref_nicks", receiver}}));
}

}  // namespace

bool Messages::pochtaReceive(int pochta_slot) {
    if (Core::tapsInProgress(true)) return false;

    zunMixins::LOG(fmt::format("pochtaReceive {}", pochta_slot));
    beginExchange(kReceiving);
    // Puts unsent changes ahead of the exchange and of the refresh that follows it.
    Core::sendChanges();
    exchange(kReceiving, Value::record({{"get_atindex", pochta_slot}}), {Core::getCurrentUser()});
    return true;
}

bool Messages::pochtaSend(std::string_view user_id_to, int artf_if_from, std::string_view message) {
    if (user_id_to.empty() || Core::tapsInProgress(true)) return false;

    zunMixins::LOG(fmt::format("pochtaSend {} {} {}", user_id_to, artf_if_from, message));
    beginExchange(kSending);

    std::vector<TUser*> parties = {Core::getCurrentUser()};
    // A parcel to oneself has one party; adding it again would load the same player twice.
    if (user_id_to != Core::currentUid()) {
        parties.push_back(TUser::reestrGetOrCreate(user_id_to));
        // The record may have just been created, so it is given the receiver's id before it is
        // refreshed.
        parties.back()->ref_nick = user_id_to;
    }
    const Value data = Value::record(
        {{"send_to_user_id", user_id_to}, {"send_artf_id", artf_if_from}, {"send_message", message}});
    // Copies the id, since the view may no longer be valid when the answer arrives.
    exchange(kSending, data, parties, [receiver = std::string(user_id_to)] { notifyReceiver(receiver); });
    return true;
}

}  // namespace apsis
