/*
 * Draws one location as a button with a group of labels, and changes its look as the map's owner
 * calls in. The spot itself decides nothing about locks, status or control; it shows what it is
 * told. The labels and the strip lie beneath the button, while the logo and the attention mark are
 * added on top. Those last two are placed by the button's box but belong to the spot, and their
 * members are null while they are not shown.
 */
#include "game/city/map/location_spot.h"

#include <initializer_list>

#include "anim/basic_anims.h"
#include "core/i18n.h"
#include "game/city/screen/support.h"
#include "ui/button.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// addButton registers an overlay under each of these numbers, and setLocked switches between them.
constexpr int kOpenState = 1;
constexpr int kLockedState = 2;
constexpr double kLabelWidth = 250;
// A dark halo, so that the labels stay readable over the pictures of the map's backdrop.
constexpr int kLabelShadow = 2;
constexpr double kStatusY = 20;
constexpr double kControlY = 43;
constexpr double kControlIndent = -6;
constexpr Point kLabelsBeside = {85, 18};
constexpr double kLabelsBesideScale = 0.9;
constexpr Point kLabelsBelow = {30, 70};
constexpr double kClosedAlpha = 0.6;
constexpr double kLogoY = 50;
constexpr double kAttentionY = 30;
constexpr double kFadeSec = 0.2;
// The alphas through which the attention mark blinks, a step a second.
constexpr std::initializer_list<double> kAttentionBlinks = {0, 0, 1, 0, 0, 0, 1, 0, 0,
                                                            1, 0, 1, 0, 1, 0, 0, 1};
constexpr double kAttentionFadeSec = 0.2;

}  // namespace

// The button must exist before the labels, which are inserted by its child index.
LocationSpot::LocationSpot(const Location& location, std::function<void()> on_tap) : zarvo_locs(location) {
    addButton(std::move(on_tap));
    addLabels();
}

void LocationSpot::addButton(std::function<void()> on_tap) {
    const bool is_clan_location = zarvo_locs.clan_top_owner.has_value();
    button_p = UIButton::create({}, "ugbt_base", {.color = "def", .onOk = std::move(on_tap)});
    button_p->name = fmt::format("location{}", zarvo_locs.index);
    button_p->addOverlayState(kOpenState, is_clan_location ? "ugbt_base" : "ugbt_omb");
    button_p->addOverlayState(kLockedState, "ugbt_stop");
    button_p->freezeDimensions();
    addChild(button_p);
    // The strip behind the button is only for locations that no clan can hold.
    if (is_clan_location) return;

    if (const Ref<UISprite> strip = UISprite::wrapAround("bg_elem2")) {
        strip->setAlpha(0.5);
        button_p->moveChildAlignedA(strip, {0, 0.5, 0, 0, 1, 0.5});
        // A child of the spot and not of the button, so that dimming the button leaves it as it
        // is.
        addChildAt(strip, 0);
    }
}

void LocationSpot::addLabels() {
    // A totalizator location has its labels centred below the button, the others have them to its
    // right. Below, left is -125, so the 250-wide labels are centred on the group's origin.
    const bool below = zarvo_locs.totalizator;
    const TextAlign align = below ? TextAlign::Center : TextAlign::Left;
    const double left = below ? -kLabelWidth / 2 : 0;

    animt_root_ = UISprite::create();
    const auto add_label = [&](const std::string& text, const char* size, double x, double y) {
        const Ref<UIHtmlLabel> label =
            UIHtmlLabel::create(text, kLabelWidth, {.align = align, .shadow = kLabelShadow, .size = size});
        label->setPosition(left + x, y);
        animt_root_->addChild(label);
        return label;
    };
    // The title never changes, so no member keeps its label; the two under it start empty and are
    // filled later.
    add_label(_l(Location::titleKey(zarvo_locs.index)), "def", 0, 0);
    control_p = add_label("", "small", 0, kStatusY);
    control_p2_ = add_label("", "small", below ? 0 : kControlIndent, kControlY);

    animt_root_->setScale(below ? 1 : kLabelsBesideScale);
    animt_root_->setPosition(below ? kLabelsBelow : kLabelsBeside);
    // Taking the button's own index slips the labels in just beneath it. With a strip at 0 and the
    // button at 1, the labels get 1 and the button moves to 2.
    addChildAt(animt_root_, childIndex(button_p.get()));
}

void LocationSpot::fadeLabelsIn(bool with_flight) {
    BasicAnims::showByAlpha(animt_root_, kFadeSec);
    if (with_flight) BasicAnims::showByFlyFromXY(animt_root_, {.x_from = -30});
}

// No reference to the marker is kept, so it cannot be taken off again; call this at most once for
// a spot.
void LocationSpot::markAsCurrent() {
    const Ref<UISprite> marker = UISprite::wrapAround("dot_active");
    if (marker) marker->setScale(0.6);
    button_p->addChildAligned(marker, 0.5, 0);
}

void LocationSpot::setLocked(bool locked) {
    button_p->setOverlayState(locked ? kLockedState : kOpenState);
}

// A closed location is only dimmed; the lock is set separately by setLocked.
void LocationSpot::showStatus(const std::string& text, bool closed) {
    control_p->update_text(text);
    button_p->setAlpha(closed ? kClosedAlpha : 1);
}

void LocationSpot::showControlText(const std::string& text) {
    control_p2_->update_text(text);
}

void LocationSpot::showController(int corporation) {
    // The old logo goes first in every case, so a call with no corporation simply clears it.
    unchild(std::exchange(controller_logo_, nullptr));
    if (corporation == Corporations::kNoCorporation) return;
    controller_logo_ = UISprite::wrapAround(Corporations::smallCorporationLogo(corporation));
    button_p->moveChildAlignedA(controller_logo_, {0.5, 0, 0, kLogoY, 0.5, 0});
    addChild(controller_logo_);
}

void LocationSpot::setAttention(bool on) {
    if (!on) {
        // The blinking has to stop before the fade, or both would go on changing the same alpha.
        BasicAnims::removeAnims(attention_mark_);
        // The member is emptied at once, so attention switched on again during the fade gets a new
        // mark.
        return BasicAnims::unchildByAlpha(std::exchange(attention_mark_, nullptr));
    }
    // A repeated call leaves the running blink alone, so it does not start over at each refresh.
    if (attention_mark_) return;
    attention_mark_ = UISprite::wrapAround("icon_attention");
    button_p->moveChildAlignedA(attention_mark_, {0, 0, 0, kAttentionY});
    addChild(attention_mark_);
    // The 17 alphas at a step a second make a pattern of 17 seconds, in which the mark first
    // lights up at the third step.
    BasicAnims::decorateWithWaves(attention_mark_, kAttentionBlinks, 1, kAttentionFadeSec, true);
}

}  // namespace apsis
