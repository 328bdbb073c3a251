// A dialog's layers, and what goes on its background and border.

#include "base/number.h"
#include "core/i18n.h"
#include "display/align_util.h"
#include "display/stage_gpu_util.h"
#include "ui/dialog.h"
#include "ui/html_label.h"
#include "ui/toolkit_settings.h"

namespace apsis {

namespace {

constexpr Placement kTopRightCorner = {1, 0};
constexpr Placement kTopMiddle = {0.5, 0};

// The member pointer lets one body serve both layers. A new layer is stored through the reference,
// so the next call finds it.
Ref<UISprite> ensureLayer(const Ref<UISprite>& dialog, Ref<UISprite> DialogParts::* member) {
    if (!dialog) return nullptr;
    Ref<UISprite>& layer = dialog->attachment<DialogParts>().*member;
    if (!layer) {
        layer = UISprite::create();
        dialog->addChild(layer);
    }
    return layer;
}

// The dialog less the margins of its style: 600 by 300 with 10 at the left and right and 20 at the
// top gives (10, 20) to (590, 300). The dialog needs its size by then.
Rect borderBox(const Ref<UISprite>& dialog) {
    const BackgroundTraits* traits = UIDialogUtil::backgroundTraitsForStyle(dialog);
    const Margins border = traits ? traits->border_insets : Margins{};
    return Rect::fromEdges(border.left, border.top, dialog->ww() - border.right,
                           dialog->hh() - border.bottom);
}

void placeOnBorder(const Ref<UISprite>& dialog, const Ref<UISprite>& control, const Placement& at) {
    UIDialog::addDialogBgBorderControl(dialog, control, at.xfrac, at.yfrac, at.xoff, at.yoff);
}

}  // namespace

// Looks without creating, so asking a plain sprite leaves no parts on it.
DialogParts UIDialog::parts(const Ref<UISprite>& dialog) {
    const DialogParts* parts = dialog ? dialog->findAttachment<DialogParts>() : nullptr;
    return parts ? *parts : DialogParts{};
}

// Reordered at each call, so the layer goes back under what was added to the dialog since.
Ref<UISprite> UIDialog::getDialogBg(const Ref<UISprite>& dialog) {
    Ref<UISprite> layer = ensureLayer(dialog, &DialogParts::dialog_bg);
    zunStageGpuUtil::putOnBottom(layer);
    return layer;
}

Ref<UISprite> UIDialog::getDialogFg(const Ref<UISprite>& dialog) {
    Ref<UISprite> layer = ensureLayer(dialog, &DialogParts::dialog_fg);
    zunStageGpuUtil::putOnTop(layer);
    return layer;
}

void UIDialog::setDialogBg(const Ref<UISprite>& dialog, const Ref<UISprite>& layer) {
    if (!dialog || !layer) return;
    dialog->attachment<DialogParts>().dialog_bg = layer;
    const BackgroundMeta* meta = layer->findAttachment<BackgroundMeta>();
    // Insets the dialog has already win, so a swapped layer does not move its content area.
    if (meta && !dialog->findAttachment<BackgroundMeta>()) dialog->attachment<BackgroundMeta>() = *meta;
    zunStageGpuUtil::putOnBottom(layer);
}

void UIDialog::addDialogBg(const Ref<UISprite>& dialog, const Ref<UISprite>& background) {
    if (!dialog) return;
    // Without a background the dialog keeps its present size. The size is copied before a child is
    // added or a layer frozen.
    const UISprite& sized = background ? *background : *dialog;
    const Point size(sized.ww(), sized.hh());
    const BackgroundMeta* meta = background ? background->findAttachment<BackgroundMeta>() : nullptr;

    if (background) getDialogBg(dialog)->addChild(background);
    // Both layers and the dialog share one size and one set of insets, so a position worked out
    // for the dialog holds in its layers.
    for (const Ref<UISprite>& part : {getDialogBg(dialog), getDialogFg(dialog), dialog}) {
        if (meta) {
            part->attachment<BackgroundMeta>() = *meta;
        } else {
            // Insets of an earlier background go, and the content area becomes the whole dialog.
            part->dropAttachment<BackgroundMeta>();
        }
        part->freezeDimensions(size.x, size.y);
    }
}

void UIDialog::addDialogBgBorderControl(const Ref<UISprite>& dialog, const Ref<UISprite>& control,
                                        double xfrac, double yfrac, double xoff, double yoff) {
    if (!dialog) return zunMixins::LOG("addDialogBgBorderControl: skipped, no dialog");
    if (!control) return zunMixins::LOG("addDialogBgBorderControl: skipped, no control");

    // In a border box from (10, 20) to (590, 300), the top middle is (300, 20), and a control of
    // 200 by 40 gets its corner at (200, 0).
    const Point corner = zunAlignUtil::rectToRectPos(Rect(0, 0, control->ww(), control->hh()), 0.5, 0.5,
                                                     borderBox(dialog), xfrac, yfrac, xoff, yoff);
    control->setPosition(corner.x, corner.y);
    getDialogBg(dialog)->addChild(control);
}

Ref<UIButton> UIDialog::addDialogBgCloseButton(const Ref<UISprite>& dialog, std::string_view style,
                                               double xoff, double yoff, ClickAction onClose) {
    if (!dialog) return nullptr;
    const BackgroundTraits* traits = UIDialogUtil::backgroundTraitsForStyle(dialog);
    const BackgroundTraits::CloseButton look =
        traits && traits->closebt ? *traits->closebt : BackgroundTraits::CloseButton{kTopRightCorner};
    // Used only when the traits name no style; an empty argument means the default of the
    // settings.
    const std::string own_style = style.empty() ? dialogSettings().def_close_bt : std::string(style);

    const Ref<UIButton> button =
        UIButton::create(look.text_id ? _(*look.text_id) : look.text, look.bg_style.value_or(own_style));
    button->actzoneAware = false;
    button->eventBlocker = true;
    button->makeEscButton();
    // A given `onClose` has to close the dialog itself if it should go.
    button->setOnClick(onClose ? std::move(onClose) : ClickAction(closer(dialog)));
    placeOnBorder(dialog, button, look.pos.shifted(xoff, yoff));

    Ref<UIButton>& cancel_button = dialog->attachment<DialogParts>().cancel_button;
    // A Cancel button from the bottom row keeps its place in the parts.
    if (!cancel_button) cancel_button = button;
    return button;
}

Ref<UISprite> UIDialog::addDialogBgTitle(const Ref<UISprite>& dialog, const std::optional<std::string>& title,
                                         const std::optional<std::string>& plate_style, double xoff,
                                         double yoff) {
    // Only a missing title is skipped; an empty one still gets its plate.
    if (!title) {
        zunMixins::LOG("addDialogTitle: skipped, no title");
        return nullptr;
    }
    const FramedTextFormat& format = dialogSettings().title_format;
    const std::string style = plate_style.value_or(format.bg_style);
    Ref<UISprite> plate = style.empty() ? nullptr : UISprite::wrapAround(style);
    const Ref<UISprite> label =
        UIHtmlLabel::glyphLabelCreate(*title, plate ? plate->ww() : kNaturalWidth, format.text);
    if (plate) {
        // Frozen before the label joins, so the label does not change the size by which the plate
        // is centred on the border.
        plate->freezeDimensions();
        plate->addChildAligned(label);
    } else {
        // With an empty style the label stands in for the plate, and is what the caller gets back.
        plate = label;
    }

    const BackgroundTraits* traits = UIDialogUtil::backgroundTraitsForStyle(dialog);
    placeOnBorder(dialog, plate,
                  (traits && traits->dlgtitle ? *traits->dlgtitle : kTopMiddle).shifted(xoff, yoff));
    return plate;
}

Ref<UISprite> UIDialog::wrapControlWithBorder(const Ref<UISprite>& control, std::string_view style) {
    if (!control) return nullptr;
    const Ref<UISprite> border =
        UIDialogUtil::constructBackgroundByStyle(style, control->ww(), control->hh());
    if (!border) return control;
    // Without it, a dialog given this sprite as its background takes no insets from it.
    border->dropAttachment<BackgroundMeta>();
    border->addChildAligned(control);
    return border;
}

}  // namespace apsis
