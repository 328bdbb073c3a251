// The push button: a background picked by style to fit a one-line label, a highlight under the pointer, and
// optional checkbox, overlay and badge pictures. `Taps` adds the statics that make any node tappable.
//
//     auto sell = UIButton::create(_l("LABEL.MAG_ACTION_SELL"));
//     sell->setOnClick(whileAlive(this, [item](SaleDialog& dialog) { dialog.confirm(item); }));
//     auto back = UIButton::create({}, "btmini_left", {.bg_scaleX = -1, .onOk = &goBack});
//     UIButton::addOnTap(portrait, [user] { visit(user); }, {.useHandCursor = true});
//
// An action may destroy its own button. It is stored in the button, so it captures nodes weakly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/sprite.h"
#include "ui/button_options.h"
#include "ui/state_pictures.h"
#include "ui/taps.h"

namespace apsis {

class UIButton : public UISprite, public Taps {
public:
    // The style names a size class of the button settings or a picture; the empty style has no picture.
    static Ref<UIButton> create(std::optional<std::string> label, std::string_view style = "def",
                                const ButtonOptions& options = {});
    UIButton(std::optional<std::string> label, std::string_view style, const ButtonOptions& options = {});

    // ---- Clicks

    void setOnClick(ClickAction action) { on_click_ = std::move(action); }
    // The main action as it is now, bound to this button: fit for `addOnTap` on another sprite.
    std::function<bool()> getOnClick();
    // An extra action. They run after the main one, unless that returned true.
    void addOnClick(ClickAction action, bool at_head = false);
    // Runs straight from the window's own click, which a browser demands for fullscreen and file pickers.
    // It heeds no lock and makes no sound.
    void setOn2dClick(std::function<void()> action);
    // Lets the Escape key press the button, until it leaves the stage.
    void makeEscButton();

    // There is no disabled look; see `UIHinting::addDisableLook`.
    void setEnabled(bool enabled) { is_enabled_ = enabled; }
    bool isInteractive();
    // Clicks the button. False when it is not interactive and the click is not forced.
    bool invokeAction(bool force = false);

    // ---- Looks

    // No text removes the label. A button made without a label never gets one; the background stays as it is.
    void updateLabel(std::optional<std::string> text);
    // Replaces the badge, which is placed on the label or, without one, on the background.
    void addInfomark(const Ref<UISprite>& badge, const Placement& at = {});
    // The pulse of a dialog's default button.
    void makeDefault(bool onoff = true);
    void updateLayout();

    // States count from 0, and each shows a picture centred on a point of the background, given in fractions.
    // State 0 shows nothing until it is defined. Every click moves the checkbox to its next state, passing
    // over those defined without a picture.
    void addCheckboxState(int state, std::optional<std::string> picture, Point at = StatePictures::kCentre);
    // Gives the previous state.
    int setCheckboxState(int state);
    int getCheckboxState() const { return checkbox_.state(); }
    void invokeCheckboxState();
    void addOverlayState(int state, std::optional<std::string> picture, Point at = StatePictures::kCentre);
    void setOverlayState(int state);

    void finalize(bool includeAllChilds) override;
    void dispose() override;
    std::string toString() const override;

    const int g_un_id;  // For the single-button lock.
    Ref<UISprite> bg_image;
    Ref<UISprite> fg_label;
    Ref<MCTransformer> bg_hoveranim;
    std::optional<std::string> label_text;
    std::string bt_dbgname;
    std::optional<std::string> sound = "";  // Empty for the usual click, none for silence.
    bool modalityAware = true;              // Obey the modality lock.
    bool actzoneAware = true;               // Record the button as the last tap zone.
    bool eventBlocker = false;              // A click reaches nothing else.
    bool defaultButton = false;             // Set by `makeDefault`.

private:
    void buildLabel(const ButtonOptions& format);
    void buildBackground(std::string_view style, const ButtonOptions& options);
    void onTouch(TouchEvent& event);
    void highlight(bool on);
    void showState(StatePictures& pictures, int state);

    ClickAction on_click_;
    std::vector<ClickAction> on_click_more_;
    bool is_enabled_ = true;
    // Set by the first press and never cleared: a release counts only on a button that was pressed once.
    bool is_down_ = false;
    LabelAlign label_align_;
    Point label_offset_;
    Ref<UISprite> fg_infomark_image_;
    Placement infomark_frac_pos_;
    StatePictures overlay_;
    StatePictures checkbox_;
};

}  // namespace apsis
