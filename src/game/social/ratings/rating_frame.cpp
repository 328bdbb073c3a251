/*
 * Builds and shows the dialog frame that the ratings share, and makes the two buttons that open
 * the corporation and clan ratings. Creating and showing are separate steps, so that a page can
 * also be placed inside a room without becoming modal.
 */
#include "game/social/ratings/rating_frame.h"

#include "core/i18n.h"
#include "data/constants.h"
#include "game/social/game_ratings.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

// Away from the emblem at one end of the button.
constexpr double kLabelShift = 25;

}  // namespace

Ref<UISprite> createRatingDialog(ContentList content, std::string_view bg_style, bool closable) {
    const Ref<UISprite> dialog = UIDialog::constructOkDialog(
        content, bg_style, {.label_cancel = _l("LABEL.DIALOG_CLOSE"), .no_cancel = !closable});
    UIDialog::addDialogBgTitle(dialog, _l("LABEL.RATING"));
    return dialog;
}

void showRatingDialog(const Ref<UISprite>& dialog) {
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    UIHinting::addDialogDim(dialog, true, true);
}

void leadAway(const Ref<UISprite>& line, std::function<void()> action) {
    const auto leave = [action = std::move(action)] {
        // The dialogs are closed before the action runs, because the action may open one of its
        // own, which would otherwise be closed with them.
        UIDialog::cancelModals();
        action();
    };
    UIButton::addOnTap(line, leave, {.useHandCursor = true});
}

Ref<UIButton> createCorpRatingButton() {
    return UIButton::create(_l("LABEL.CORPSTAT_BT"), "defbt_corpor",
                            {.label_xoff = kLabelShift,
                             .onOk = [] { GameRatings::showCorpRating(GameRatings::kOwnCorporation); }});
}

Ref<UIButton> createClanRatingButton() {
    return UIButton::create(
        _l("LABEL.ARTELSTAT_BT"), "defbt_artel",
        {.bg_scaleX = -1, .label_xoff = -kLabelShift, .onOk = [] { GameRatings::showArtleRating(); }});
}

}  // namespace apsis
