/*
 * Connects a tutorial page with the sprites beneath it, through an arrow that points at one and
 * through controls that close the page when tapped. Both entry points only queue work: on_show
 * looks the tagged sprites up when the page appears, and on_close undoes what must not outlast it.
 * The page's sprite must be set before either is called, because the queued actions are tied to
 * it. The button lock is shared by the whole interface, and id 0 clears it.
 */
#include "game/widgets/tutorial/page_pointers.h"

#include "assets/asset_man.h"
#include "base/number.h"
#include "base/text.h"
#include "core/diagnostics.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {

namespace {

constexpr double kAutoArrowSeconds = 60;
constexpr double kHintWidth = 400;

// The fields of "arrowTo".
constexpr int kDirectionX = 0, kDirectionY = 1;
constexpr int kFractionX = 2, kFractionY = 3;
constexpr int kOffsetX = 4, kOffsetY = 5;
constexpr int kTargetTag = 6;

// A text with commas holds the fields itself: in "0,1,0.5,1,10,-20,shop" the direction is 0,1, the
// fraction 0.5,1, the offset 10,-20 and the tag "shop". Any other text names an asset array, and a
// variant for the host is tried first: for "hint" on a host with id "web" that is "hint_web", then
// "hint".
Value arrowFields(const std::string& arrow_to) {
    if (contains(arrow_to, ",")) return Value::listOf(split(arrow_to, ","));
    const Value for_host =
        zunAssetMan::assetArray(arrow_to + "_" + zunMixins::HOST->hostConfig()["host_id"].textOr());
    return for_host.empty() ? zunAssetMan::assetArray(arrow_to) : for_host;
}

void showArrow(const UISprite& page, const Value& fields, const ArrowOptions& options) {
    Ref<UISprite> target = UIDialogUtil::getContainer(trimmed(fields[kTargetTag].textOr()));
    // Without a sprite of that tag the arrow points into the page's parent, which is the layer it
    // stands on.
    if (!target) target = dynamic_cast<UISprite*>(page.parent());
    UIHinting::addSpriteArrow(target, fields[kDirectionX].intOr(0), fields[kDirectionY].intOr(0), options);
}

void replaceNextButton(const Ref<UISprite>& page, const std::string& hint_text) {
    const Ref<UIButton> next = UIDialog::parts(page).cancel_button;
    if (!next || !next->parent()) return;
    const Ref<UISprite> hint = UIHtmlLabel::create(hint_text, kHintWidth);
    // The hint is centred on the spot where the button was.
    hint->setPosition(next->center_x() - hint->ww() / 2, next->center_y() - hint->hh() / 2);
    next->parent()->addChild(hint);
    // The button is hidden and not removed, because a tap on the control still closes the page by
    // invoking its action.
    next->setVisible(false);
}

void closeByControl(UISprite& page) {
    // The lock is lifted first, so that whatever the closing of the page brings up does not start
    // under it.
    UIButton::addLockForButtonId(0);
    if (const Ref<UIButton> next = UIDialog::parts(&page).cancel_button) {
        // The sound is dropped so that this indirect press does not add the button's sound to the
        // tap on the control.
        next->sound.reset();
        next->invokeAction();
    }
}

// False for a sprite that takes no taps.
bool lockTo(const Ref<UISprite>& control, const Ref<UISprite>& page) {
    if (const Ref<UIButton> button = control.as<UIButton>()) {
        UIButton::addLockForButtonId(button->g_un_id);
        // The listener is added to those the button already has, so its normal action remains. It
        // is tied to the page because the button may well outlive it.
        button->addOnClick(whileAlive(page, closeByControl));
        return true;
    }
    TapTarget* target = control->findAttachment<TapTarget>();
    // A target with id 0 is refused, since locking to 0 would lift the lock instead.
    if (!target || target->g_un_id == 0) return false;
    UIButton::addLockForButtonId(target->g_un_id);
    // This replaces the earlier contents of g_un_onClickMore, so handlers of successive pages do
    // not pile up.
    target->g_un_onClickMore = {whileAlive(page, closeByControl)};
    return true;
}

void lockToControls(const Ref<UISprite>& page, const std::string& tag, const std::string& hint_text) {
    const std::vector<Ref<UISprite>> controls = UIDialogUtil::getContainers(tag);
    // If no control is found, nothing is locked and the next button stays, so the player can still
    // leave the page.
    if (controls.empty()) {
        return zunMixins::WARN("showTutorPage: closeWith skipped, not found:" + tag,
                               GCUtils::stack_gettrace());
    }
    for (const Ref<UISprite>& control : controls) {
        // The call to lockTo stands first so that it runs for every control; the comparison limits
        // the swap of the button to the first one.
        if (lockTo(control, page) && control == controls.front()) replaceNextButton(page, hint_text);
    }
}

}  // namespace

void addPageArrow(TutorialPage& page) {
    const PageRecord& attrs = page.page_attrs;
    const Value fields = attrs.arrowTo.empty() ? Value() : arrowFields(attrs.arrowTo);
    // An attribute that is absent, or that names an array found under neither name, gives no
    // arrow.
    if (fields.empty()) return;
    const auto number = [&](int field, double def) { return fields[field].numberOr(def); };
    // With "auto" the arrow gets 60 as its limit and is also cancelled when the page closes. With
    // a number such as 20 it has that limit alone and no closing action.
    const bool ends_with_page = attrs.arrowClose == "auto";
    const TutorialSettings& settings = tutorialSettings();
    const ArrowOptions options = {
        .animation_type = attrs.arrowType,
        .autoclose = ends_with_page ? kAutoArrowSeconds : textToNumber(attrs.arrowClose),
        .frac_pos = {number(kFractionX, 0.5), number(kFractionY, 0.5)},
        .refpic = attrs.arrowType == 1 ? settings.tutor_arrow_style1 : settings.tutor_arrow_style0,
        .xoff = number(kOffsetX, 0),
        .yoff = number(kOffsetY, 0)};
    page.on_show.push_back(whileAlive(
        page.sprite.lock(), [fields, options](UISprite& shown) { showArrow(shown, fields, options); }));
    if (ends_with_page) page.on_close.push_back(UIHinting::cancelSpriteArrows);
}

void addClosingControl(TutorialPage& page) {
    const PageRecord& attrs = page.page_attrs;
    if (attrs.closeWith.empty()) return;
    page.on_show.push_back(
        whileAlive(page.sprite.lock(), [tag = attrs.closeWith, hint = attrs.closeWithHint](UISprite& shown) {
            lockToControls(&shown, tag, hint);
        }));
    // A page that is closed in any other way must not leave every button locked.
    page.on_close.push_back([] { UIButton::addLockForButtonId(0); });
}

}  // namespace apsis
