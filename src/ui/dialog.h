// Builds, shows and closes dialogs. A dialog is a plain sprite as large as its background, with two layers:
// the background with the controls on its border, and the foreground with the content and the bottom row.
//
//     auto dialog = UIDialog::constructOkDialog({UIHtmlLabel::create(question, 400), 20, icon}, "def",
//                                               {.action_ok = buy, .label_ok = _l("LABEL.MAG_ACTION_BUY")});
//     UIDialog::addDialogBgTitle(dialog, _l("TITLE.MAGAZ"));
//     UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
//     UIHinting::addDialogDim(dialog, true, true);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/button.h"
#include "ui/dialog_util.h"

namespace apsis {

// Attached to a dialog: `UIDialog::parts(dialog).cancel_button`.
struct DialogParts {
    Ref<UISprite> dialog_bg;
    Ref<UISprite> dialog_fg;
    Ref<UISprite> bottom_controls;
    Ref<UIButton> ok_button;
    Ref<UIButton> cancel_button;  // The close button, when there is no Cancel.
    InOutAnimation dialog_close_anim;
    bool closing = false;
};

// Every builder reads the fields that concern it.
struct DialogOptions {
    ClickAction action_cancel;  // Runs before Cancel closes the dialog; returning true keeps it open.
    ClickAction action_ok;      // With `label_ok`, adds the OK button, which does not close the dialog.
    bool alt_closable = false;  // Alerts: also a close button on the border.
    std::optional<std::string> bg_style;  // Alerts.
    std::string button_style = "def";
    std::optional<double> dialog_hh;  // Choose the background by this size, not the content's.
    std::optional<double> dialog_ww;
    Ref<UISprite> footer_img;                 // Alerts: under the text.
    std::optional<std::string> label_cancel;  // The text of "CANCEL" beside an OK button, else of "OK".
    std::optional<std::string> label_ok;
    bool no_cancel = false;
    std::optional<double> text_ww;     // Alerts.
    std::optional<std::string> title;  // Alerts; else what the message has in title='...'.
};

struct ModalOptions {
    PopOptions animate_in;
    Point fracpos = {0.5, 0.5};  // The point of the layer for the dialog's centre.
    std::string uitag = UIDialogUtil::DIALOGTAGS_SECONDARY;
    std::string visqueue = "modals";
};

struct BottomControlOptions {
    bool fit_center = false;  // Centre the control in the row's height.
};

class UIDialog {
public:
    // ---- Building. A style is a size class ("def", "hint", "shade"), a picture's name, or empty for none.

    // The content is a centred column on the smallest background that holds it.
    static Ref<UISprite> constructDialog(const ContentList& content, std::string_view bg_style,
                                         const DialogOptions& options = {});
    // The same with Cancel and OK in the bottom row, whose height is appended to `content`. Closes all hints.
    static Ref<UISprite> constructOkDialog(ContentList& content, std::string_view bg_style,
                                           const DialogOptions& options = {});
    static Ref<UISprite> constructOkDialog(ContentList&& content, std::string_view bg_style,
                                           const DialogOptions& options = {}) {
        return constructOkDialog(content, bg_style, options);
    }

    // Installs a background and sizes the dialog by it.
    static void addDialogBg(const Ref<UISprite>& dialog, const Ref<UISprite>& background);
    // A centred column at the top or the bottom of the content area.
    static void addDialogContent(const Ref<UISprite>& dialog, const ContentList& content,
                                 bool valign_top = true);
    // With a positive gap the control joins the bottom row on the right, otherwise on the left.
    static void addDialogBottomControl(const Ref<UISprite>& dialog, const Ref<UISprite>& control, double gap,
                                       const BottomControlOptions& options = {});
    // Centres the control on a point of the background's border box.
    static void addDialogBgBorderControl(const Ref<UISprite>& dialog, const Ref<UISprite>& control,
                                         double xfrac = 0.5, double yfrac = 0, double xoff = 0,
                                         double yoff = 0);
    // Also answers Escape. `onClose` replaces the closing. The background's traits overrule style and corner.
    static Ref<UIButton> addDialogBgCloseButton(const Ref<UISprite>& dialog, std::string_view style = {},
                                                double xoff = 0, double yoff = 0, ClickAction onClose = {});
    // Gives the title's plate.
    static Ref<UISprite> addDialogBgTitle(const Ref<UISprite>& dialog,
                                          const std::optional<std::string>& title,
                                          const std::optional<std::string>& plate_style = {}, double xoff = 0,
                                          double yoff = 0);
    // A background with the control centred on it.
    static Ref<UISprite> wrapControlWithBorder(const Ref<UISprite>& control, std::string_view style);

    // The layers are made when missing, and move to the bottom and to the top of the dialog.
    static Ref<UISprite> getDialogBg(const Ref<UISprite>& dialog);
    static Ref<UISprite> getDialogFg(const Ref<UISprite>& dialog);
    // Makes a child of any sprite its background layer.
    static void setDialogBg(const Ref<UISprite>& dialog, const Ref<UISprite>& layer);
    // A copy, so it stays good when the dialog closes. All empty for a sprite that is no dialog.
    static DialogParts parts(const Ref<UISprite>& dialog);

    // ---- Showing and closing

    // A modal message on the alerts layer. The message is rich text.
    static Ref<UISprite> showAlert(const std::string& message, const DialogOptions& options = {});
    // Puts the dialog on the state's layer, tagged, queued and holding the modality lock, and pops it in.
    static void showModally(const Ref<UISprite>& dialog, std::string_view state,
                            const ModalOptions& options = {});

    // Plays the dialog's closing animation or, when forced or there is none, disposes it at once and tries
    // the deferred tasks. Safe for null, from inside the dialog's own button, and twice.
    static void closeDialog(Ref<UISprite> dialog, bool forced = false);
    // An action that closes the dialog, and does not keep it alive.
    static std::function<void()> closer(const Ref<UISprite>& dialog);
    // Closes every sprite with the tag at once.
    static void cancelModals(std::string_view tag = UIDialogUtil::DIALOGTAGS_SECONDARY);
};

}  // namespace apsis
