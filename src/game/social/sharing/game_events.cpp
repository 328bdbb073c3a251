// Events to boast about. What one does is up to the string table: a step without a text is skipped.

#include <fmt/format.h>

#include "audio/sound_effect.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/social/chat_presence.h"
#include "game/social/game_sharing.h"
#include "game/social/player_identity.h"
#include "game/social/sharing/page_buttons.h"
#include "game/widgets/game_tutorial.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/feature_looks.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr double kSoundGapMs = 1000;
constexpr int kLowestChattingLevel = 3;
constexpr Placement kBonusMarkPos = {1, 0.5, 0, 0, 0, 0.5};
// The parameters that players have written.
constexpr const char* kNickParams[] = {"nick_from", "by_user", "to_user", "loosers"};

// Holds references only, so the id and the parameters must outlive it, as they do in
// `startGameEvent`.
struct Event {
    const std::string& id;
    const Value& params;

    // `family` is a key up to its colon. A page gets the nicks as literal text, and so does a post, which
    // has no markup but must not expand their macros.
    std::string text(const std::string& family, bool is_page = false) const {
        // The nicks are changed in a copy. The record itself goes on to the share button, whose
        // second run would otherwise neutralize them once more.
        const Value safe = params.shallowCopy();
        for (const char* key : kNickParams) {
            const std::string nick = params[key].textOr();
            safe.set(key, is_page ? neutralizeMarkup(nick) : neutralizeMacros(nick));
        }
        // A key missing from the string table gives an empty text, which the callers take as a
        // sign to skip the step.
        return _lh(family + id, safe, "");
    }

    // True the first time: the share button runs the event again with the same parameters.
    bool once(const char* flag) const {
        // The mark is written into the caller's record and not into this short-lived object, so
        // the run that the share button starts finds a 1 and gets false.
        const bool done = params[flag].intOr(0) == 1;
        params.set(flag, 1);
        return !done;
    }
};

// Both marks are set before the texts are looked at, so a notice without a text or an addressee
// also counts as done and is not tried again by the shared run.
void notifyPlayers(const Event& event) {
    if (event.once("notf_bsent")) {
        const std::string body = event.text("GAME_EVENT.HOSTWALL.NOTF:");
        const Value addressee = event.params["notification_ref_nick"];
        if (!body.empty() && !addressee.isNil()) {
            zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_USERNOTF,
                                       Value::record({{"body", body}, {"ref_nicks", addressee}}));
        }
    }
    if (event.once("fnotf_bsent")) {
        const std::string body = event.text("GAME_EVENT.HOSTWALL.FNOTF:");
        if (!body.empty())
            zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_USERFNOTF,
                                       Value::record({{"body", body}}));
    }
}

// Empties the optional as it reads it, so a text set for one post cannot turn up in the next.
std::string takeOr(std::optional<std::string>& one_shot, const std::string& fallback = {}) {
    return std::exchange(one_shot, std::nullopt).value_or(fallback);
}

// Without a body nothing happens here: no post, no chat line, and the one-shot texts in the config
// wait for the next event that has one.
void postOnWall(const Event& event) {
    std::string body = event.text("GAME_EVENT.HOSTWALL.BODY:");
    if (body.empty()) return;
    GameSharing::last_shared_ivent_id = event.id;

    GameSharing::Config& config = GameSharing::config_default;
    std::string title = event.text("GAME_EVENT.HOSTWALL.TITLE:");
    // With the mark "<!imp>" among its options an event keeps its own title, and the one-shot
    // title stays unspent. Otherwise the one-shot title, if set, takes its place.
    if (!contains(event.text("GAME_EVENT.HOSTWALL.OPTS:"), "<!imp>"))
        title = takeOr(config.wallmessage_title, title);
    body = takeOr(config.wallmessage_prependix) + body + takeOr(config.wallmessage_appendix);
    zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_WALLPOST,
                               Value::record({{"title", title},
                                              {"body", body},
                                              {"image", event.text("GAME_EVENT.HOSTWALL.IMG:")},
                                              {"ref_nick", nullptr}}));

    const std::string line = event.text("GAME_EVENT.CHAT:");
    // `once` stands last, so a player below the level, or an event without a chat line, does not
    // use up the mark.
    if (!line.empty() && Core::getCurrentUser()->level >= kLowestChattingLevel && event.once("chtsent")) {
        ChatPresence::postMessage(line, "info");
    }
}

}  // namespace

// An event with a dialog takes two runs. The first shows the page with a share button; a click on
// it calls this again with "forced", which skips the dialog and posts. An event without a dialog
// posts at once.
GameSharing::State GameSharing::startGameEvent(const std::string& event_id, Value params) {
    params = params.asRecord();
    const bool forced = params["forced"].truthy();
    TUser* user = Core::getCurrentUser();
    if (!user || !hasMoment(!forced)) return zunLaterEvent::STATE_NOTSTARTED;
    params.set("gender", user->gender == TUser::GENDER_NA ? TUser::GENDER_M : user->gender);
    params.set("nick_from", PlayerIdentity::getUserWarNick(user));

    const Event event = {event_id, params};
    const std::string dialog = forced ? "" : event.text("GAME_EVENT.DIALOG:", true);
    // Asked before the sound and the notices, so an event that finds no room for its page has sent
    // nothing yet when it reports that it has not started.
    if (!dialog.empty() && !makeRoomForPage()) return zunLaterEvent::STATE_NOTSTARTED;

    zunSoundEffect::soundPlay(event.text("GAME_EVENT.SOUND:"), kSoundGapMs);
    // Reached in both runs of a shared event; the marks in `params` keep the second from sending
    // the notices again.
    notifyPlayers(event);
    if (dialog.empty()) {
        zunMixins::STAT_HIT({.manual = true, .page = zunConfigs::GA_PATHS.SHARE + event_id});
        postOnWall(event);
    } else {
        addShareButton(GameTutorial::showTutorPage(dialog), event_id, params);
    }
    return zunLaterEvent::STATE_FINISHED;
}

Ref<UIButton> GameSharing::addShareButton(const Ref<UISprite>& page, const std::string& event_id,
                                          Value params) {
    // Callers may pass the page on unchecked: without one, during a tutorial, without a user or
    // with sharing switched off, the result is null and the page stays as it is.
    if (!page || GameTutorial::isTutorialActive(false) || !Core::getCurrentUser() ||
        !zunConfigs::ALLOW_SHARING) {
        return nullptr;
    }
    params = params.asRecord();
    const std::string bonus = getShareButtonBonus();
    const Ref<UIButton> button = UIButton::create(_l(config_default.strid_button_share),
                                                  featureLooks().GameSharing.button_share_style);
    if (!bonus.empty()) {
        const std::string block = fmt::format("<inline method='ARTK_PRICE' artk='{}' color='def'>", bonus);
        button->addInfomark(UIHtmlTraits::ARTK_PRICE(block), kBonusMarkPos);
    }
    // The captured `params` is the record of the first run, with its marks. "forced" is added only
    // at the click, so the first run is not affected.
    button->setOnClick([close = UIDialog::closer(page), event_id, params] {
        close();
        params.set("forced", true);
        startGameEvent(event_id, params);
    });
    addPageButton(page, button);
    return button;
}

// Today's count of shares is the index into the list: after two counted shares the entry at index
// 2, the third, is next. An entry without a text gives no bonus and leaves the count alone, even
// with `inc_try`.
std::string GameSharing::getShareButtonBonus(bool inc_try) {
    const int shares = GameDBv3::getUserDailyProp(nullptr, "shares_ok").intOr(0);
    const std::string bonus = GameDBv3::getUserGameParamA(nullptr, "sharing_bonus")[shares].textOr();
    if (inc_try && !bonus.empty()) GameDBv3::incUserDailyProp(nullptr, "shares_ok");
    return bonus;
}

}  // namespace apsis
