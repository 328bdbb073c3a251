/*
 * Builds a button from a label and a background, and turns touches on the background into clicks.
 * A touch goes through `onTouch` to `invokeAction`, which checks the locks, advances the checkbox,
 * plays the sound and then runs the actions. Changes to the label, badge or state pictures end in
 * `updateLayout`, which places the parts relative to the background. Without a background there is
 * no touch handling, highlight or layout, though `invokeAction` can still be called directly.
 */
#include "ui/button.h"

#include "anim/oscillators.h"
#include "assets/asset_man.h"
#include "audio/sound_effect.h"
#include "base/number.h"
#include "core/diagnostics.h"
#include "display/align_util.h"
#include "display/modality.h"
#include "display/stage_gpu_util.h"
#include "scene/scene.h"
#include "ui/escape_stack.h"
#include "ui/html_label.h"
#include "ui/option_defaults.h"
#include "ui/toolkit_settings.h"

namespace apsis {

namespace {

constexpr double kClickSoundGapMs = 500;

// The fields of the label's look; the rest of the options belong to the button itself.
void fillInFormat(ButtonOptions& format, const ButtonOptions& defaults) {
    using B = ButtonOptions;
    inheritFields(format, defaults, &B::align, &B::font, &B::label_align, &B::label_xoff, &B::label_yoff,
                  &B::color, &B::size);
}

// Fills gaps in order of precedence: the button's own options first, then the format for its
// style, then the general one. Swapping the two calls would let the general format hide the
// style's.
ButtonOptions labelFormat(ButtonOptions format, std::string_view style) {
    const ButtonSettings& settings = buttonSettings();
    const auto by_style = settings.text_formats_bystyle.find(style);
    if (by_style != settings.text_formats_bystyle.end()) fillInFormat(format, by_style->second);
    fillInFormat(format, settings.text_format);
    return format;
}

// An explicitly given hover picture wins. Failing that, a texture named after the style plus the
// postfix is used if it exists, and otherwise the highlight is a colour change between two levels.
Ref<MCTransformer> makeHighlight(std::string_view style, std::string hover_picture) {
    const ButtonSettings& settings = buttonSettings();
    if (hover_picture.empty()) {
        const std::string variant = std::string(style) + settings.hover_respic_postfix;
        if (zunAssetMan::assetTexture(variant)) hover_picture = variant;
    }
    if (!hover_picture.empty()) {
        return make<MCTransformer_img>(hover_picture, OverlayOptions{.speed = settings.highlight_speed});
    }
    return make<MCTransformer_clm>(settings.highlight_lohi.from, settings.highlight_lohi.to,
                                   settings.highlight_speed);
}

// The picture or the text alone: the badge and the marks that hang on it must not shift the layout.
Rect bareBounds(const UISprite& part, const Node* space) {
    const Node* content = part.inner_image ? part.inner_image.get() : part.childAt(0);
    return (content ? *content : part).boundsIn(space);
}

}  // namespace

Ref<UIButton> UIButton::create(std::optional<std::string> label, std::string_view style,
                               const ButtonOptions& options) {
    return make<UIButton>(std::move(label), style, options);
}

UIButton::UIButton(std::optional<std::string> label, std::string_view style, const ButtonOptions& options)
    : g_un_id(newTapId()),
      label_text(std::move(label)),
      bt_dbgname(label_text.value_or("???") + "_" + nameOrUnknown(style)),
      on_click_(options.onOk) {
    static zunRefCounter live_buttons("UIButton");
    live_buttons.watch(this);

    // The label comes first because its width helps choose the background, but it is added as a
    // child after the background so that it is drawn on top.
    buildLabel(labelFormat(options, style));
    buildBackground(style, options);
    addChild(fg_label);
    updateLayout();
}

void UIButton::buildLabel(const ButtonOptions& format) {
    label_align_ = format.label_align.value_or(LabelAlign{});
    label_offset_ = {format.label_xoff.value_or(0), format.label_yoff.value_or(0)};
    if (!label_text) return;

    fg_label = UIHtmlLabel::glyphLabelCreate(*label_text, kNaturalWidth,
                                             {.align = format.align,
                                              .color = format.color,
                                              .font = format.font,
                                              .size = format.size,
                                              .wrap = false});
    if (format.text_180) {
        // A half turn about the origin puts a 60 by 20 label at -60 to 0 and -20 to 0; adding its
        // size to the offset brings it back.
        label_offset_ += Point(fg_label->width(), fg_label->height());
        fg_label->setRotation(kPi);
    }
}

void UIButton::buildBackground(std::string_view style, const ButtonOptions& options) {
    bg_image = Backgrounds::constructBackgroundByStyle(style, fg_label ? fg_label->width() : 0, 0,
                                                       buttonSettings().bt_sizeclass_assets);
    if (!bg_image) return;
    addChild(bg_image);
    bg_image->setScale(options.bg_scaleX.value_or(1), options.bg_scaleY.value_or(1));
    // Done after scaling, since a negative scale flips the picture to the other side of its
    // origin. An 80 wide picture mirrored to -80 to 0 is moved by 80, so the button's face starts
    // at 0 again.
    bg_image->setPosition(-bg_image->bounds().topLeft());

    bg_hoveranim = makeHighlight(style, options.respic_hover);
    bg_hoveranim->set_target(bg_image);
    bg_image->touched.connect(whileAlive(this, &UIButton::onTouch));
    makeTouchableOnStage(bg_image);
}

// Can be run again at any time, as it works from the bare bounds of the label and background,
// which leave out the badge.
void UIButton::updateLayout() {
    if (!bg_image) return;
    const Rect face = bareBounds(*bg_image, this);
    if (fg_label) {
        const Point corner =
            zunAlignUtil::rectToRectPos(bareBounds(*fg_label, this), label_align_.pxfrac, label_align_.pyfrac,
                                        face, label_align_.xfrac, label_align_.yfrac);
        fg_label->setPosition(corner + label_offset_);
    }
    if (const Ref<UISprite>& badge = fg_infomark_image_) {
        UISprite& host = fg_label ? *fg_label : *bg_image;
        const Placement& at = infomark_frac_pos_;
        // The badge is placed in its host's own coordinates, so it follows the label when that
        // moves.
        badge->setPosition(zunAlignUtil::rectToRectPos(Rect(0, 0, badge->ww(), badge->hh()), at.pxfrac,
                                                       at.pyfrac, bareBounds(host, &host), at.xfrac, at.yfrac,
                                                       at.xoff, at.yoff));
        host.addChild(badge);
    }
    overlay_.placeOn(face);
    checkbox_.placeOn(face);
}

void UIButton::updateLabel(std::optional<std::string> text) {
    label_text = std::move(text);
    if (!fg_label) return;
    if (!label_text) {
        // The member is cleared as the label is taken out, so later layouts treat the button as
        // one without a label.
        unchild(std::exchange(fg_label, nullptr));
        return;
    }
    UIHtmlLabel::glyphLabelUpdate(fg_label, *label_text, true);
    updateLayout();
}

void UIButton::addInfomark(const Ref<UISprite>& badge, const Placement& at) {
    // Passing the current badge again keeps it and just changes its place.
    if (badge != fg_infomark_image_) unchild(std::exchange(fg_infomark_image_, badge));
    infomark_frac_pos_ = at;
    updateLayout();
}

void UIButton::makeDefault(bool onoff) {
    if (!bg_hoveranim || onoff == defaultButton) return;
    defaultButton = onoff;
    // Turning the pulse off ends here: the back-and-forth stops, and `highlight` responds to the
    // pointer again.
    bg_hoveranim->set_PingPong(onoff);
    if (!onoff) return;

    const Interval range = buttonSettings().highlight_lohi2;
    const int speed = pulseSettings().highlight_pingpong_speed;
    bg_hoveranim->set_range(range.from, range.to, speed, speed);
    // Started directly, because `highlight` does nothing while `defaultButton` is set.
    bg_hoveranim->activate();
}

void UIButton::addCheckboxState(int state, std::optional<std::string> picture, Point at) {
    checkbox_.define(state, std::move(picture), at);
}

int UIButton::setCheckboxState(int state) {
    const int previous = checkbox_.state();
    showState(checkbox_, state);
    return previous;
}

void UIButton::invokeCheckboxState() {
    setCheckboxState(checkbox_.next());
}

void UIButton::addOverlayState(int state, std::optional<std::string> picture, Point at) {
    overlay_.define(state, std::move(picture), at);
}

void UIButton::setOverlayState(int state) {
    showState(overlay_, state);
}

// The state is selected before the background is checked, so a button without a background still
// keeps count of its states.
void UIButton::showState(StatePictures& pictures, int state) {
    if (!pictures.select(state) || !bg_image) return;
    const Ref<UISprite> picture = pictures.makePicture();
    if (!picture) return;
    addChild(picture);
    // Added again after the new picture, so that the picture does not cover the label.
    addChild(fg_label);
    updateLayout();
}

std::function<bool()> UIButton::getOnClick() {
    if (!on_click_) return {};
    // Holds a copy of the action, so a later `setOnClick` does not change a function already
    // handed out.
    return whileAlive(this, [action = on_click_](UIButton& button) { return action(button); });
}

void UIButton::addOnClick(ClickAction action, bool at_head) {
    on_click_more_.insert(at_head ? on_click_more_.begin() : on_click_more_.end(), std::move(action));
}

void UIButton::setOn2dClick(std::function<void()> action) {
    const ListenerId id =
        scene().clicked.connect(whileAlive(this, [action = std::move(action)](UIButton& button, Point click) {
            // The click arrives in window coordinates, while the button's bounds are taken in
            // those of the stage.
            const Point point = zunStageGpuUtil::convertStage2dPointToGpuPoint(click);
            if (button.isShown() && button.boundsIn(nullptr).contains(point)) action();
        }));
    // The listener belongs to the scene and would otherwise go on after the button has left. The
    // scene may itself be gone by then, hence the check.
    addOnRemovedFromStage([id] {
        if (hasScene()) scene().clicked.disconnect(id);
    });
}

void UIButton::makeEscButton() {
    EscapeStack::triggerOnEscape(this);
}

// While the lock list has entries, just the buttons named in it can respond. Being named also
// overrides the modality lock, but not `setEnabled(false)`. With an empty list, the modality lock
// decides for buttons that are `modalityAware`.
bool UIButton::isInteractive() {
    const bool singled_out = lockHolds(g_un_id);
    if (!singled_out && !g_un_id_locks().empty()) {
        zunMixins::WARN("UIButton: isInteractive: locked, invalid g_un_id=" + std::to_string(g_un_id),
                        Value::listOf(g_un_id_locks()));
        return false;
    }
    return is_enabled_ && (!modalityAware || singled_out || !Modality::modalityIsLocked(this));
}

// A forced click skips the enabled, lock and modality checks, but a disposed button still refuses
// it. The result tells whether the click was carried out, not what the action returned.
bool UIButton::invokeAction(bool force) {
    if (isDisposed() || (!force && !isInteractive())) return false;
    // Keeps the button alive to the end of the call, even if an action drops the last other
    // reference.
    const Ref<UIButton> held = this;
    // Runs before the actions, so they already see the new checkbox state.
    invokeCheckboxState();
    zunMixins::LOG("UIButton: invoked " + bt_dbgname);

    // Copies, since an action may replace them or dispose the button.
    const ClickAction action = on_click_;
    const std::vector<ClickAction> more = on_click_more_;
    if (sound)
        zunSoundEffect::soundPlay(sound->empty() ? buttonSettings().sound_click : *sound, kClickSoundGapMs);
    // A true result means the click is dealt with, and the extra actions are skipped.
    if (action(*this)) return true;
    for (const ClickAction& extra : more) extra(*this);
    return true;
}

// Each touch event, whatever its phase, first refreshes the cursor and highlight. A click then
// needs an earlier press on this button and a release inside its bounds.
void UIButton::onTouch(TouchEvent& event) {
    const bool lit = event.phase != TouchPhase::Leave && isInteractive();
    setUseHandCursor(lit);
    highlight(lit);
    if (!is_enabled_) return;
    // The first press ends here. Later ones find `is_down_` already set and leave at the phase
    // check below.
    if (event.phase == TouchPhase::Begin && !std::exchange(is_down_, true)) return highlight(true);
    if (event.phase != TouchPhase::End || !is_down_) return;

    const Rect zone = boundsIn(nullptr);
    if (!zone.contains(event.position)) return;
    if (actzoneAware) setLastActiveTapZone(zone);
    // The light goes out before the action runs, since the action may dispose the button.
    highlight(false);
    invokeAction();
    if (eventBlocker) event.stopPropagation();
}

void UIButton::highlight(bool on) {
    // A default button keeps its pulse, whatever the pointer does.
    if (bg_hoveranim && !defaultButton) bg_hoveranim->set_isActive(on);
}

void UIButton::finalize(bool includeAllChilds) {
    if (bg_image) bg_image->touched.clear();
    // The member is emptied before the driver is finalized, so `highlight` and `makeDefault` find
    // no driver from then on.
    if (const Ref<MCTransformer> driver = std::exchange(bg_hoveranim, nullptr)) driver->finalize(true);
    on_click_more_.clear();
    UISprite::finalize(includeAllChilds);
}

void UIButton::dispose() {
    // The base class may let go of the last reference, and `on_click_` is still to be cleared
    // after it. Clearing it frees whatever the action captured.
    const Ref<UIButton> held = this;
    UISprite::dispose();
    on_click_ = nullptr;
}

std::string UIButton::toString() const {
    return "[UIButton: " + bt_dbgname + "]";
}

}  // namespace apsis
