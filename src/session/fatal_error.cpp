// The dialog in which every fatal error ends. The session stays where it stopped: nothing is undone, and only
// the dialog's extra button retries anything.
#include <array>

#include "base/text.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "session/core.h"
#include "session/hooks.h"
#include "session/web_pages.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

constexpr int kMinMessageLength = 3;
constexpr double kHelpButtonGap = -10;  // negative puts it left of "OK"

// Administrators can do nothing about these, and about some neither can the support.
struct UnreportedError {
    int code;
    bool offers_help;
};

constexpr std::array<UnreportedError, 3> kUnreportedErrors = {{
    {IConstants::ERRC_SYSTEM_BADASSET, false},
    {IConstants::ERRC_SERVER_OLDSESS, false},
    {IConstants::ERRC_SERVER_WRONGCLIENT, true},
}};

const UnreportedError* findUnreported(int code) {
    for (const UnreportedError& error : kUnreportedErrors) {
        if (error.code == code) return &error;
    }
    return nullptr;
}

void setShutters(bool closed) {
    if (closed == sessionHooks().isStvorkiActive()) return;
    if (closed) {
        sessionHooks().closeStvorki();
    } else {
        sessionHooks().openStvorki();
    }
}

void addHelpButton(const Ref<UISprite>& dialog, const FatalRecord& dbg) {
    const auto button =
        UIButton::create(dbg.help_label.empty() ? _l("LABEL.SUPPORT") : dbg.help_label, "def");
    button->setOnClick(dbg.help_action ? dbg.help_action : openSupportPage);
    UIDialog::addDialogBottomControl(dialog, button, kHelpButtonGap, {.fit_center = true});
}

void present(FatalRecord& dbg) {
    // Clearing the preloader would otherwise go fullscreen.
    zunConfigs::IS_FULLSCREEN_PENDING = 0;

    if (!dbg.error_code) dbg.error_code = IConstants::ERRC_SYSTEM_UNKNOWN;
    const std::string code = std::to_string(*dbg.error_code);
    const UnreportedError* unreported = findUnreported(*dbg.error_code);
    if (unreported) dbg.admin_warn = false;
    if (length16(dbg.message) < kMinMessageLength) {
        dbg.message = _lh("ERROR.SERVER_NOT_ACCESSIBLE:ERR" + code, dbg.toValue());
    }

    setShutters(dbg.stvorki);
    sessionHooks().closeBattleLookup();
    zunMixins::STAT_HIT({.abtest = "fatalerr/core" + code,
                         .page = zunConfigs::GA_PATHS.WARN + "fatal-error/code" + code + "/" +
                                 replaceAll(dbg.message, "/", "")});
    if (dbg.silent && Core::fatalErrorAllowSilent) return;

    sessionHooks().preloaderClearLocks();
    const Ref<UISprite> dialog = UIDialog::showAlert(dbg.message);
    if (dialog && (!unreported || unreported->offers_help)) addHelpButton(dialog, dbg);
}

}  // namespace

void Core::showFatalError(FatalRecord& dbg) {
    // The record carries the whole log, and a copy of that in the log would double it at every error.
    const Value logged = dbg.toValue();
    logged.erase("debug_logs");
    zunMixins::WARN("showFatalError", logged);
    try {
        present(dbg);
    } catch (const std::exception& error) {
        // Letting it out would raise another fatal error, and so on for ever.
        zunMixins::LOG(std::string("showFatalError: the dialog failed: ") + error.what());
    }
}

}  // namespace apsis
