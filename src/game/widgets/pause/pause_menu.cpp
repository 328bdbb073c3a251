#include "game/widgets/pause/pause_menu.h"

#include "core/configs.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "data/game_db.h"
#include "display/state_man.h"
#include "game/widgets/game_pause.h"
#include "game/widgets/pause/option_rows.h"
#include "scene/debug_console.h"
#include "session/core.h"
#include "session/web_pages.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

// Between the rows and the edges of the screen; the backdrop overhangs the rows by as much.
constexpr int kMargin = 10;
constexpr double kBackdropAlpha = 0.7;
constexpr int kCloseButtonRise = 40;
constexpr int kNickRise = 20;
constexpr double kTextWidth = 400;

// Taps on the player's nick; enough of them add a button that opens the console.
int fastToggleConsole_Psw = 0;

void closeMenu() {
    UIDialog::closeDialog(UIDialogUtil::getContainer(GamePause::kMenuTag));
}

void askForSupport() {
    closeMenu();
    openSupportPage();
}

// The log travels the way of a fatal error, whose dialog then serves as the confirmation.
void sendLogs() {
    UIDialog::cancelModals();
    const std::string text = _("LABEL.GLOBALPAUSE.SENDLOGS.DONE");
    zunMixins::FATAL(
        text, {.admin_warn = true, .error_code = IConstants::ERRC_SYSTEM_UNKNOWN, .error_message = text});
}

void offerToSendLogs() {
    const Ref<UISprite> dialog =
        UIDialog::constructOkDialog({UIHtmlLabel::create(_l("LABEL.GLOBALPAUSE.SENDLOGS.ASK"), kTextWidth)},
                                    dialog_looks::kQuestionBackground,
                                    {.action_ok = &sendLogs,
                                     .button_style = dialog_looks::kConfirmationButton,
                                     .label_cancel = _("CANCEL"),
                                     .label_ok = _("OK")});
    UIDialog::addDialogBgTitle(dialog, _("LABEL.GLOBALPAUSE.SENDLOGS"));
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
}

ContentList menuRows() {
    ContentList rows = buildOptionRows();
    rows.insert(rows.begin(), kMargin);
    rows.push_back(UIButton::create(_("LABEL.SUPPORT"), "def", {.onOk = &askForSupport}));
    if (zunConfigs::IS_STANDALONE > 0) {
        rows.push_back(
            UIButton::create(_("LABEL.GLOBALPAUSE.EXIT"), "def", {.onOk = [] { GamePause::exitGame(); }}));
    }
    if (fastToggleConsole_Psw >= settings().console_tap_count) {
        rows.push_back(
            UIButton::create(_("DO_NOT_PRESS"), "def", {.onOk = [] { DebugConsole::setVisible(true); }}));
    }
    return rows;
}

// The nick is what support asks for. It is the player's own text, so its markup is not read.
Ref<UISprite> nickLabel(const TUser& user) {
    Ref<UISprite> label = UIHtmlLabel::create(neutralizeMarkup(user.ref_nick), kTextWidth);
    UIButton::addOnTap(label, [] {
        closeMenu();
        ++fastToggleConsole_Psw;
        offerToSendLogs();
    });
    return label;
}

Ref<UISprite> backdropFor(const UISprite& menu) {
    const int width = menu.ww() + 2 * kMargin;
    const int height = zunConfigs::STAGE_H + 2 * kMargin;
    Ref<UISprite> backdrop =
        UISprite::wrapAroundImage(UIDialogUtil::constructBlackImage(kBackdropAlpha, width, height));
    backdrop->freezeDimensions(width, height);
    backdrop->setPosition(-kMargin, -kMargin);

    const Ref<UIButton> close = UIButton::create(_("LABEL.DIALOG_CLOSE"), "def", {.onOk = &closeMenu});
    close->modalityAware = false;
    backdrop->addChildAligned(close, 0.5, 1, 0, -kCloseButtonRise, 0.5, 1);
    if (const TUser* user = Core::getCurrentUser()) {
        backdrop->addChildAligned(nickLabel(*user), 0.5, 0, 0, close->y() - kNickRise, 0.5, 1);
    }
    return backdrop;
}

}  // namespace

void showPauseMenu(MenuSide side) {
    const Ref<UISprite> menu = UIDialog::constructOkDialog(menuRows(), "", {.no_cancel = true});
    const Ref<UISprite> backdrop = backdropFor(*menu);
    UIDialog::getDialogBg(menu)->addChild(backdrop);

    const double edge = side == MenuSide::Right ? 1 : 0;
    const double outward = side == MenuSide::Right ? 1 : -1;
    zunStateMan::overlayLayer(zunConfigs::MODULES.zunStateMan.state_hints)
        ->addChildAligned(menu, edge, 0, -outward * kMargin, kMargin, edge, 0);

    UIDialog::cancelModals();
    UIDialogUtil::tagContainer(menu, UIDialogUtil::DIALOGTAGS_PRIMARY);
    UIDialogUtil::modalityLock(menu, GamePause::kMenuTag);
    UIHinting::addDialogDim(menu, true, true);
    UIDialogUtil::animateBySlideIn(menu, {.x_from = outward * backdrop->ww()});
}

}  // namespace apsis
