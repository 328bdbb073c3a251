// The queue and its information pages. Events, the daily bonus and the vote are in sharing/.

#include "game/social/game_sharing.h"

#include <algorithm>

#include "base/text.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/string_util.h"
#include "display/state_man.h"
#include "game/social/sharing/page_buttons.h"
#include "game/widgets/game_tutorial.h"
#include "ui/feature_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/toolkit_settings.h"

namespace apsis {
namespace {

// A stack of pages rings once, not at every page.
constexpr double kStackSoundGapSeconds = 60;

// Null unless a tagged page still waits. The search is repeated at the click, so pages queued
// after the button was made are cancelled as well.
Ref<UIButton> createCloseAllButton() {
    const std::vector waiting = {zunLaterEvent::STATE_NOTSTARTED};
    if (zunLaterEvent::findCallByTag(GameSharing::INFOPAGE_QTAG, waiting).empty()) return nullptr;
    return UIButton::create(_l("LABEL.DIALOG_CLOSE"), "def", {.onOk = [waiting] {
                                zunLaterEvent::cancelCallByTag(GameSharing::INFOPAGE_QTAG, waiting);
                            }});
}

// For a page that holds dopaction='openurl|ADDRESS'.
Ref<UIButton> createLinkButton(const std::string& text) {
    const std::vector<std::string> action = split(zunStringUtil::between(text, "dopaction='", "'"), "|");
    // Exactly two parts are required, so an address that itself contains "|" gets no button.
    if (action.size() != 2 || action[0] != "openurl") return nullptr;
    const std::string& url = action[1];
    // Other schemes get no button. The comparison is case-sensitive, so an address in capitals is
    // refused too.
    if (!url.starts_with("http://") && !url.starts_with("https://")) return nullptr;
    // `url` refers into the local vector, but the capture copies the string, which lets the
    // handler outlive this function.
    return UIButton::create(_l("LABEL.OPEN_URL"), "def", {.onOk = [url] {
                                zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_OPENURL,
                                                            Value::record({{"url", url}}));
                            }});
}

// A `dim` left unset counts as true here, so only an explicit false leaves the page without one.
TutorialOptions pageOptions(const InfoPageOptions& options, bool is_stacked) {
    return {.bg_style = options.bg_style,
            .cancel_button_action = options.cancel_button_action,
            .dim = options.dim.value_or(true),
            .footer = options.footer_img,
            .leftUISprite = options.leftUISprite,
            .leftUISprite2 = options.leftUISprite2,
            .next_bt = options.next_bt,
            .page_title = options.page_title,
            .soundeff_prevent_sec = is_stacked ? kStackSoundGapSeconds : 1,
            .stat_hit_base = options.tutor_id,
            .ui_decor = options.ui_decor};
}

void decorate(const Ref<UISprite>& page, const InfoPageOptions& options) {
    if (options.page_title2) {
        page->addChildAlignedA(UIHtmlLabel::glyphLabelCreate(options.page_title2->text, page->ww(),
                                                             dialogSettings().title_format.text),
                               options.page_title2->at);
    }
    // An unset optional does not equal true, so the second dim appears only when the caller asked
    // for it.
    if (options.dim == true) UIHinting::addDialogDim(page);
    if (options.allow_inout) {
        UIDialogUtil::animateBySlideIn(
            page,
            {.alpha_from = 0.8, .anim_fake = GameSharing::config_default.anmfk_bg_style, .size_from = 0.6});
    }
    if (options.onRemovedFromStage) page->addOnRemovedFromStage(options.onRemovedFromStage);
}

}  // namespace

GameSharing::Config GameSharing::config_default;

// The task owns the text and the options, as it may run long after this call. Each attempt passes
// showInfoPage a copy of the options, so the buttons that it fills in don't pile up over retries.
// The tag is what the close-all button searches for.
void GameSharing::queueInfoPage(std::string text, InfoPageOptions options) {
    zunLaterEvent::queueCall([text = std::move(text), options = std::move(options)](
                                 zunLaterEvent&) { return showInfoPage(text, options); },
                             {INFOPAGE_QTAG});
}

// Carries no INFOPAGE_QTAG, so closing all the waiting pages leaves it in the queue. The same
// holds for the bonus and the vote below.
void GameSharing::queueGameEvent(std::string event_id, Value params) {
    zunLaterEvent::queueCall([event_id = std::move(event_id), params = std::move(params)](zunLaterEvent&) {
        return startGameEvent(event_id, params);
    });
}

void GameSharing::queueDailyBonus(std::string bonus_idd, int bonus_num) {
    zunLaterEvent::queueCall([bonus_idd = std::move(bonus_idd), bonus_num](zunLaterEvent&) {
        return showDailyBonus(bonus_idd, bonus_num);
    });
}

void GameSharing::queueUserScor(Value player) {
    zunLaterEvent::queueCall(
        [player = std::move(player)](zunLaterEvent&) { return showAskUserScore(player, false); });
}

// With the modal check on, one locked room refuses for all: if two listed rooms are up and one is
// under a dialog, the answer is false. Rooms that are not up are passed over, but at least one
// must be, unless the list is empty.
bool GameSharing::checkUiStatesAccessible(const std::vector<std::string>& states, bool checkForModalLock) {
    bool found = states.empty();
    for (const std::string& state : states) {
        const Ref<UISprite> room = zunStateMan::getStateStage(state, false);
        if (room && checkForModalLock && UIDialogUtil::modalityIsLocked(room)) return false;
        found = found || room;
    }
    return found;
}

bool GameSharing::hasMoment(bool checkForModalLock) {
    return checkUiStatesAccessible(featureLooks().GameSharing.valid_uistates, checkForModalLock);
}

// Asks to be tried again only before anything has been built. From then on it reports the task as
// finished, even if no page came up, so the queue does not repeat it.
GameSharing::State GameSharing::showInfoPage(const std::string& text, InfoPageOptions options) {
    if (!makeRoomForPage()) return zunLaterEvent::STATE_NOTSTARTED;
    // Made before the page, whose sound gap depends on it: 60 seconds while others wait, otherwise
    // 1. A cancel2_button of the caller's takes precedence, and then there is no close-all button.
    const Ref<UIButton> close_all =
        options.next_stackable && !options.cancel2_button ? createCloseAllButton() : nullptr;
    if (close_all) options.cancel2_button = close_all;

    const Ref<UISprite> page =
        GameTutorial::showTutorPage(text, pageOptions(options, static_cast<bool>(close_all)));
    if (!page) return zunLaterEvent::STATE_FINISHED;

    // The link takes the second place if that is free. When the close-all button or one of the
    // caller's is there, it goes into the first.
    if (const Ref<UIButton> link = createLinkButton(text)) {
        (options.cancel2_button ? options.cancel1_button : options.cancel2_button) = link;
    }
    if (!options.share_event.empty()) addShareButton(page, options.share_event, options.share_params);
    for (const Ref<UIButton>& button : {options.cancel1_button, options.cancel2_button}) {
        if (!button) continue;
        // Added to whatever the button already does, so the link opens its address and the page
        // closes as well. The share button is not in this list and gets no closer here.
        button->addOnClick(UIDialog::closer(page));
        addPageButton(page, button);
    }
    decorate(page, options);
    return zunLaterEvent::STATE_FINISHED;
}

// The first test keeps the panels open when no page could show anyway.
bool GameSharing::makeRoomForPage() {
    if (!hasMoment()) return false;
    UIHinting::cancelInfoPanels();
    // Closing a panel tries the queue, and another task may have taken the screen meanwhile.
    return hasMoment();
}

}  // namespace apsis
