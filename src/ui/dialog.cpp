/*
 * Builds dialogs in steps, puts them on a stage layer and takes them down again. The background
 * comes first, since the content is centred in the area it leaves free; the bottom row is laid out
 * last. The DialogParts attachment carries the state between the steps. A modal dialog goes on its
 * layer before it is tagged, queued, locked and animated, and closing plays the animation that
 * this last step may have stored.
 */
#include "ui/dialog.h"

#include "base/number.h"
#include "core/i18n.h"
#include "core/later_event.h"
#include "core/string_util.h"
#include "display/stage_gpu_util.h"
#include "display/state_man.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/toolkit_settings.h"

namespace apsis {

namespace {

// The side the caller leaves open: with only `dialog_ww` = 600 given, the wanted size is (600,
// -1).
constexpr double kAnySize = -1;
constexpr const char* kAlertQueue = "alerts";

// In the dialog's own coordinates. The insets are a ready rectangle, not margins, and without them
// the whole dialog is the area.
Rect contentArea(const UISprite& dialog) {
    const BackgroundMeta* meta = dialog.findAttachment<BackgroundMeta>();
    return meta ? meta->insets : Rect(0, 0, dialog.ww(), dialog.hh());
}

Rect stackColumn(const ContentList& content) {
    return UIDialogUtil::distributeItemsVertically(content, dialogSettings().def_spacer_vertical);
}

// What the background has to make room for.
Point wantedSize(const ContentList& content, const DialogOptions& options) {
    if (options.dialog_ww || options.dialog_hh || content.empty()) {
        return {options.dialog_ww.value_or(kAnySize), options.dialog_hh.value_or(kAnySize)};
    }
    const Rect column = stackColumn(content);
    return {column.width, column.height};
}

// The action goes in as the main one, so when it returns true, a closer added later with
// addOnClick does not run.
Ref<UIButton> rowButton(const std::string& label, const ClickAction& action, const DialogOptions& options) {
    const Ref<UIButton> button = UIButton::create(label, options.button_style, {.onOk = action});
    button->actzoneAware = false;
    return button;
}

void holdModally(const Ref<UISprite>& dialog, const ModalOptions& options) {
    UIDialogUtil::tagContainer(dialog, options.uitag);
    UIDialogUtil::attachVisibilityQueue(dialog, options.visqueue);
    UIDialogUtil::modalityLock(dialog);
    UIDialogUtil::animateFromLastButton(dialog, options.animate_in);
}

}  // namespace

Ref<UISprite> UIDialog::constructDialog(const ContentList& content, std::string_view bg_style,
                                        const DialogOptions& options) {
    const Ref<UISprite> dialog = UISprite::create();
    const Point size = wantedSize(content, options);
    const Ref<UISprite> background = UIDialogUtil::constructBackgroundByStyle(bg_style, size.x, size.y);
    // With no background the dialog takes the wanted size itself, and addDialogBg then keeps it: a
    // column of 400 by 200 gives a dialog of 400 by 200.
    if (!background) {
        zunMixins::LOG("UIDialog: constructDialog: bg not found for " + std::string(bg_style));
        dialog->freezeDimensions(size.x, size.y);
    }
    addDialogBg(dialog, background);
    addDialogContent(dialog, content);
    return dialog;
}

void UIDialog::addDialogContent(const Ref<UISprite>& dialog, const ContentList& content, bool valign_top) {
    if (!dialog) return;
    const Ref<UISprite> foreground = getDialogFg(dialog);
    const Rect area = contentArea(*dialog);
    const Rect column = stackColumn(content);
    UIDialogUtil::centerItemsHorizontally(content, 0, area.width);

    // At the bottom, an area from 30 to 230 and a column 50 high give 180.
    const double top = valign_top ? area.top() : area.bottom() - column.height;
    for (const ContentItem& item : content) {
        if (UISprite* sprite = item.sprite()) {
            sprite->setPosition(sprite->x() + toInt(area.left()), sprite->y() + top);
            foreground->addChild(sprite);
        }
    }
}

void UIDialog::addDialogBottomControl(const Ref<UISprite>& dialog, const Ref<UISprite>& control, double gap,
                                      const BottomControlOptions& options) {
    if (!dialog) return;
    Ref<UISprite>& stored_row = dialog->attachment<DialogParts>().bottom_controls;
    if (!stored_row) stored_row = UISprite::create();
    const Ref<UISprite> row = stored_row;

    // A null control adds nothing, but the row is still laid out below, which is how a dialog with
    // Cancel alone gets its row placed.
    if (control) {
        const bool row_is_empty = row->numChildren() == 0;
        // On the right, a row 100 wide and a gap of 20 give x = 120. On the left the control takes
        // x = 0, and one 80 wide with a gap of -20 first moves the others by 100. They must move
        // before it joins, or it would move too.
        const double x = gap > 0 && !row_is_empty ? row->width() + gap : 0;
        const double y = options.fit_center && !row_is_empty ? (row->hh() - control->hh()) / 2.0 : 0;
        if (gap <= 0) zunStageGpuUtil::moveAllChildrens(row, control->ww() - gap, 0);
        control->setPosition(x, y);
        row->addChild(control);
    }
    addDialogContent(dialog, {row}, false);
}

Ref<UISprite> UIDialog::constructOkDialog(ContentList& content, std::string_view bg_style,
                                          const DialogOptions& options) {
    UIHinting::cancelHints();

    const Ref<UISprite> row = UISprite::create();
    Ref<UIButton> ok;
    Ref<UIButton> cancel;
    // Made before Cancel, whose default label depends on whether there is an OK button.
    if (options.label_ok && options.action_ok) ok = rowButton(*options.label_ok, options.action_ok, options);
    if (!options.no_cancel) {
        const std::string label = options.label_cancel ? *options.label_cancel : _(ok ? "CANCEL" : "OK");
        cancel = rowButton(label, options.action_cancel, options);
        row->addChild(cancel);
    }
    // A gap as high as the row, so the background has room for it. It stays in the caller's list,
    // and a second dialog built from that list adds another.
    content.push_back(row->hh());

    const Ref<UISprite> dialog = constructDialog(content, bg_style, options);
    DialogParts& parts = dialog->attachment<DialogParts>();
    // Stored before addDialogBottomControl runs, or that would start a second, empty row.
    parts.bottom_controls = row;
    parts.ok_button = ok;
    parts.cancel_button = cancel;
    if (cancel) cancel->addOnClick(closer(dialog));
    addDialogBottomControl(dialog, ok, dialogSettings().def_spacer_horizontal);
    if (const Ref<UIButton>& main_button = ok ? ok : cancel) main_button->makeDefault();
    return dialog;
}

Ref<UISprite> UIDialog::showAlert(const std::string& message, const DialogOptions& options) {
    zunMixins::LOG("Alert:" + message);
    const DialogSettings& settings = dialogSettings();
    const Ref<UISprite> text =
        UIHtmlLabel::create(message, options.text_ww.value_or(settings.alert_ww), settings.alert_format.text);
    const Ref<UISprite> dialog = constructOkDialog(
        {text, options.footer_img}, options.bg_style.value_or(settings.alert_format.bg_style), options);
    zunStateMan::overlayLayer(zunConfigs::MODULES.zunStateMan.state_alerts)->addChildAligned(dialog);

    // A given title, even an empty one, stops the search of the message. An empty result means no
    // plate.
    const std::string title =
        options.title ? *options.title : zunStringUtil::between(message, "title='", "'");
    if (!title.empty()) addDialogBgTitle(dialog, title);
    if (options.alt_closable) addDialogBgCloseButton(dialog);
    holdModally(dialog, {.visqueue = kAlertQueue});
    // With `no_cancel` and `alt_closable` this is the close button on the border, which takes the
    // free place in the parts.
    if (const Ref<UIButton> cancel = parts(dialog).cancel_button) cancel->modalityAware = false;
    return dialog;
}

void UIDialog::showModally(const Ref<UISprite>& dialog, std::string_view state, const ModalOptions& options) {
    const Ref<UISprite> layer = zunStateMan::getStateStage(state);
    if (!dialog || !layer) return;
    layer->addChildAligned(dialog, options.fracpos.x, options.fracpos.y);
    holdModally(dialog, options);
}

// Held by value, so the dialog outlives its removal from the stage even when the caller's
// reference goes with it.
void UIDialog::closeDialog(Ref<UISprite> dialog, bool forced) {
    if (!dialog) return;
    // A hint that has closed already has lost its tag, and must not pass for another dialog.
    if (!dialog->isDisposed() && !UIDialogUtil::hasTag(dialog, UIHinting::HINT_TAG))
        UIHinting::cancelHints(true);
    dialog->setTouchable(false);

    DialogParts& parts = dialog->attachment<DialogParts>();
    parts.closing = true;
    // Taken out of the parts, so it plays once: a second close during the animation finds none and
    // removes the dialog at once.
    const InOutAnimation animation = std::exchange(parts.dialog_close_anim, {});
    if (animation && !forced) return animation(dialog, true);

    dialog->isHardPinned = true;
    UISprite::unchild(dialog);
    zunLaterEvent::pumpQueue();
}

std::function<void()> UIDialog::closer(const Ref<UISprite>& dialog) {
    return whileAlive(dialog, [](UISprite& open) { closeDialog(&open); });
}

void UIDialog::cancelModals(std::string_view tag) {
    UIDialogUtil::closeContainerByTag(tag);
}

}  // namespace apsis
