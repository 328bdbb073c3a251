// What happens around a talk: its start from the list, and at its end the save and the way on.
#include <fmt/format.h>

#include "core/configs.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "game/battle/shutters.h"
#include "game/quests/game_quests.h"
#include "game/story/comix_toc.h"
#include "game/story/open_url.h"
#include "game/widgets/game_tutorial.h"

namespace apsis {
namespace {

constexpr double kShuttersCloseMs = 700;
// Equal to the shutters' own pause, which is queued first and so has ended when the next talk starts.
constexpr double kChainMs = 1000;
// Comes 400 ms before kReopenMs, so the host is back and the talk gone by the time the shutters
// open.
constexpr double kReturnMs = 800;
constexpr double kReopenMs = 1200;

// A result from here up means that the host has taken over, and it is passed on as it is.
// kNotTakenOver has to lie below it, or a talk would never chain.
constexpr int kLeastTakeOverResult = -98;
// The talk stays for now because chainTo or returnToHost hides it later, behind the shutters.
constexpr int kKeepTalkOnScreen = -1;

// Long readings are bucketed, or each minute would be a page of its own.
constexpr int kMinuteDigits = 3;
constexpr int kMinutesByTensFrom = 10;
constexpr int kMinutesByHundredsFrom = 100;

void hit(const std::string& page) {
    zunMixins::STAT_HIT({.page = zunConfigs::GA_PATHS.COMIX + page});
}

void showNotReadyNotice(const Value& notice) {
    // Both the improved text and the user check are needed. The choice then holds for the text and
    // its link together, so that they match.
    const bool is_improved = !notice["text_imp"].textOr().empty() && GameQuests::isUserSSSafe();
    const Value link = notice[is_improved ? "url_imp" : "url_def"];
    const Value wide_picture = zunConfigs::IS_STANDALONE ? notice["tbd_ico_wide"] : Value();

    TutorialOptions page = {.leftimg = wide_picture.valueOr(notice["tbd_ico"]).optionalText(),
                            .text = notice[is_improved ? "text_imp" : "text_def"].textOr()};
    // The link is a pair, the button's caption and then its URL. Without one the page gets no
    // extra button.
    if (!link.empty()) {
        page.cancel2_button = UIButton::create(link[0].textOr(), "def",
                                               {.onOk = [url = link[1].textOr()] { openStoryUrl(url); }});
    }
    // A chained talk gets here with the shutters closed, and no talk follows that would open them.
    Shutters::openShutters();
    GameTutorial::showInfoById({}, std::move(page));
}

}  // namespace

bool ComixTOC::initScreenplayRaw(std::string_view id, bool isManual) {
    const std::optional<TalkStatus> status = getStorylineTalkState(id);
    return status && initScreenplay(*status, isManual);
}

bool ComixTOC::initScreenplay(const TalkStatus& status, bool) {
    // Checked before anything else, because building a core state runs scripts and rebinds the
    // interpreter under the talk that is loading.
    if (isScreenplayPreloading()) return false;
    if (const Value notice = status.talk_meta["tbd_message"]; !notice.isNil()) {
        showNotReadyNotice(notice);
        return false;
    }

    const Value core_state = storylineInitCoreState(status.talk_meta);
    core_state.set(kPreloadModeKey, kPreloadBehindShutters);
    // The id is fixed here, after "tavi_before" has run, and the save uses it. Scripts may change
    // "_screenplay_id" later without moving the save to another talk. The time starts before the
    // shutters close, so the preload counts as reading.
    const Reading reading = {core_state["_screenplay_id"].textOr(), core_state,
                             zunTimeUtil::getTimestampSec()};
    hit(reading.id + "_begin");
    GameQuests::showScreenplayStvorky(status.chapter_id, status.screenplay_name);

    // The talk holds the list: its end must be saved even if the host screen has gone by then.
    const Ref<ComixTOC> self = this;
    const auto onOk = [self, reading](bool ok, const Value& chap_state, const Value& user_state) {
        return self->finishScreenplay(reading, ok, chap_state, user_state);
    };
    zunFunctor::delayCall(kShuttersCloseMs, [self, reading, status, onOk] {
        self->showHost(false);
        showScreenplayWithPreload(reading.id, reading.core_state, onOk,
                                  {.bg_url = "space_bg", .chap_toc = status});
        self->ovl.onStartedScreenplay(reading.id);
    });
    // True means that the start is under way; the talk itself appears only after the delay.
    return true;
}

int ComixTOC::finishScreenplay(const Reading& reading, bool ok, const Value& chap_state,
                               const Value& user_state) {
    const int minutes = toInt(static_cast<double>(zunTimeUtil::getTimestampSec() - reading.start_ts) /
                              zunTimeUtil::kSecondsPerMinute);
    hit(fmt::format(
        "{}{}/min{}", reading.id, ok ? "_end" : "_skip",
        zunNumberUtil::padZeroNice(minutes, kMinuteDigits, kMinutesByTensFrom, kMinutesByHundredsFrom)));
    // Must precede the lookups below. They work from the saved read list, and the next talk opens
    // only when the one before it counts as read.
    markComixShown(reading.id, ok, chap_state, user_state);

    // Stays empty for a skipped talk, which therefore goes back to the host without asking it
    // about an action.
    std::optional<TalkStatus> next;
    if (ok) {
        // The talk's scripts may have named another talk to go on from.
        const std::optional<TalkStatus> ended =
            getStorylineTalkState(reading.core_state["_screenplay_id"].textOr());
        if (ended && ended->talk_next) next = getStorylineTalkState(*ended->talk_next);

        const std::string action = reading.core_state["_next_action"].textOr();
        const int result = ovl.onNextAction ? ovl.onNextAction(action) : ChapterListHost::kNotTakenOver;
        if (result >= kLeastTakeOverResult) return result;
        // The host has declined the action, so it must not linger in the core state.
        reading.core_state.erase("_next_action");
    }

    if (next && next->isopened) {
        chainTo(*next);
    } else {
        if (next) ovl.onNextClosedScreenplay(*next);
        returnToHost();
    }
    return kKeepTalkOnScreen;
}

// The old talk goes after 1000 ms, and initScreenplay then waits another 700 ms, so the next one
// shows about 1700 ms after the end. The stop of the old talk is thus announced before the start
// of the new.
void ComixTOC::chainTo(const TalkStatus& next) {
    GameQuests::showScreenplayStvorky(next.chapter_id, next.screenplay_name);
    zunFunctor::delayCall(kChainMs, [self = Ref<ComixTOC>(this), next] {
        GameComix_v2::HideScreenplay();
        self->ovl.onStoppedScreenplay();
        zunMixins::WARN("Chaining to next comix", next.screenplay_id);
        // The host has been hidden since the first talk began. If the next one does not start,
        // nothing else would bring it back.
        if (!self->initScreenplay(next)) self->showHost(true);
    });
}

void ComixTOC::returnToHost() {
    GameQuests::showScreenplayStvorky({}, {});
    ovl.onNextNoScreenplay();
    zunFunctor::delayCall(kReturnMs, [self = Ref<ComixTOC>(this)] {
        // Shown before the talk is hidden, so that there is no moment with neither of them.
        self->showHost(true);
        GameComix_v2::HideScreenplay();
        self->ovl.onStoppedScreenplay();
    });
    zunFunctor::delayCall(kReopenMs, [] { Shutters::openShutters(); });
}

void ComixTOC::showHost(bool shown) const {
    // The host screen is not owned here; once it is gone, the call does nothing.
    if (const Ref<UISprite> host = ovl.parent_root.lock()) host->setVisible(shown);
}

}  // namespace apsis
