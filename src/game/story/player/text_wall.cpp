/*
 * Keeps the phrases on show in one list for both modes, and the page's visibility tells which mode
 * is on. A new phrase first has room made for it, then is attached, logged and put at the end of
 * the list. On the wall, making room drops the strips, enforces the limit and lifts the rest; on
 * the page, it finds the next free line or clears the page. Phrases marked to leave stay until
 * room is next made. A switch of mode does not empty the list, so the caller has to.
 */
#include "game/story/player/text_wall.h"

#include <algorithm>
#include <cmath>

#include "anim/basic_anims.h"
#include "base/number.h"
#include "ui/bitmap_text_format.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// Shared by the lift and the float away, so that a new lift can find and stop one that is still
// running.
constexpr const char* kLiftAnimation = "comtalk_pup";
constexpr double kLiftSeconds = 0.2;
constexpr double kFooterClearance = 20;

constexpr double kFloatAwaySeconds = 0.6;
constexpr double kFloatAwayRise = 50;
constexpr double kFloatAwaySpread = 80;

constexpr double kLingerMs = 2000;
constexpr double kLingerFadeSeconds = 1;
constexpr double kFlyOutRise = 30;
constexpr double kFlyOutSeconds = 0.1;
constexpr double kStripDrop = 200;
constexpr double kPageInset = 10;

void flyOut(const Ref<UISprite>& display) {
    if (!wallAnimates()) {
        UISprite::unchild(display);
        return;
    }
    zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG)
        ->addTrack(PROPERTY_Y_REL, {{0, 0}, {kFlyOutSeconds, -kFlyOutRise}})
        .addTrack(PROPERTY_ALPHA, {{0, display->alpha()}, {kFlyOutSeconds, 0}})
        .addSelfdestruction()
        .playOn(display);
}

// The older a cleared phrase is, the further it goes, so they fan out.
void floatAway(const Ref<UISprite>& display, double lift, int place) {
    // A lift of 100 at place 1 gives 100 + 50 + 80 = 230. The display climbs the first 100 in step
    // with the others, then covers the rest while it fades.
    const double rise = lift + kFloatAwayRise + kFloatAwaySpread * place;
    zunTimelineAnimation::create(kLiftAnimation)
        ->addTrack(PROPERTY_Y_REL, {{0, 0}, {kLiftSeconds, -lift}, {kFloatAwaySeconds, -rise}})
        .addTrack(PROPERTY_ALPHA,
                  {{0, display->alpha()}, {kLiftSeconds, display->alpha()}, {kFloatAwaySeconds, 0}})
        .addSelfdestruction()
        .playOn(display);
}

void addTextTags(const Value& text_tags) {
    for (const Value& entry : text_tags.items()) {
        const Color color = UIHtmlLabel::convert2color(entry["color"]);
        // Each entry names a pair of tags: the first sets the colour and the second ends it.
        PDBitmapFontTextFormat::addTag(
            {.tag = entry["tag"][0].textOr(), .push_style = GlyphStyle{.color = color}});
        PDBitmapFontTextFormat::addTag({.tag = entry["tag"][1].textOr(), .ends_style = true});
    }
}

}  // namespace

TextWall::TextWall(TalkSettings settings, Ref<UISprite> wall, Ref<UISprite> page,
                   const std::vector<Ref<UISprite>>& controls)
    : settings_(std::move(settings)), wall_(std::move(wall)), page_(std::move(page)) {
    // Held weakly, so the wall does not keep the buttons of a closed screen alive.
    for (const Ref<UISprite>& control : controls) controls_.emplace_back(control);
    page_->setVisible(false);
    addTextTags(settings_.textBlock()["text_tags"]);
    PhraseDisplay::prepareBackgrounds(settings_);
}

Ref<PhraseDisplay> TextWall::buildDisplay(const Phrase& phrase) const {
    // The width is passed only while the page shows, so the mode has to be switched before the
    // display is built.
    return make<PhraseDisplay>(phrase, settings_,
                               page_->visible() ? std::optional(page_->ww()) : std::nullopt);
}

void TextWall::place(const Ref<PhraseDisplay>& display, bool replace, bool is_lifted) {
    if (page_->visible()) {
        // The page does not replace lines: such a phrase becomes a new line and is logged as one.
        replace = false;
        shiftPage(display);
        page_->addChild(display);
    } else {
        if (replace && newest()) {
            UISprite::unchild(newest());
            dialog_prev_phrases_.pop_back();
        }
        // A replacement takes the spot just vacated, so the bubbles above it need not climb.
        if (!replace && !is_lifted) shiftPrevPhrases(display);
        wall_->addChildAligned(display, 0.5, 1, display->direction.phrase_xoff,
                               -settings_["footer_ph_hh"].toNumber(), 0.5, 1);
    }
    // The bubble it replaces was logged already, and keeps its entry.
    if (!replace) history_log_.push_back(*display->history);
    // Where the display rests once its lifts are done; `y()` lags behind while one runs. It can be
    // read only after the display has been placed.
    display->expected_y = display->y();
    dialog_prev_phrases_.push_back(display);
    display->appear(replace);
}

void TextWall::shiftPrevPhrases(const Ref<PhraseDisplay>& incoming) {
    if (page_->visible()) return shiftPage(incoming);
    // The display joins the list after this, so it is not lifted by its own arrival. The limit
    // comes before the lift, so that bubbles flying out are not lifted as well.
    dropStrips();
    applyLimit();
    const double amount = incoming ? incoming->hh() : liftForFooter();
    // Below 1 nothing moves, and phrases marked to leave stay too, since on the wall it is the
    // lift that takes them away.
    if (amount >= 1) lift(amount);
}

void TextWall::shiftPage(const Ref<PhraseDisplay>& incoming) {
    double bottom = kPageInset;
    for (const Ref<PhraseDisplay>& display : newestFirst()) {
        // Marked lines go before the measuring, so when all are marked the next line starts at the
        // top.
        if (display->expected_selfdel) {
            std::erase(dialog_prev_phrases_, display);
            UISprite::unchild(display);
        } else {
            bottom = std::max(bottom, std::floor(display->y() + display->hh()));
        }
    }
    if (!incoming) return;
    // On a page 570 high with a footer of 120, a line that would start at 450 or lower clears the
    // page and starts at 10. What counts is where the new line starts, not where it ends.
    if (bottom >= page_->hh() - settings_["footer_hh"].toNumber()) {
        removePrevPhrases();
        bottom = kPageInset;
    }
    incoming->setPosition(kPageInset, bottom);
    keepClearOfControls(*incoming);
}

// A line beside a control ends short of it; the others take the page's width. A narrower line may grow
// taller, into the reach of a control further down, so this runs until nothing more covers it.
void TextWall::keepClearOfControls(PhraseDisplay& line) const {
    // One pass more than there are controls: three controls allow four passes at most. The bounds
    // are read anew each time, as wrapping changes the height.
    for (std::size_t pass = 0; pass <= controls_.size(); ++pass) {
        const Rect shown(line.x(), line.y(), line.ww(), line.hh());
        double right = shown.right();
        for (const Weak<UISprite>& weak : controls_) {
            const Ref<UISprite> control = weak.lock();
            if (!control || !control->stage() || !control->visible()) continue;
            const Rect covered = control->boundsIn(page_.get());
            // A control that merely touches the line's upper or lower edge does not count. One
            // whose left edge is at 500 ends the line at 490, which leaves a line that starts at
            // 10 a width of 480.
            if (covered.top() < shown.bottom() && covered.bottom() > shown.top())
                right = std::min(right, std::floor(covered.left() - kPageInset));
        }
        if (right >= shown.right()) return;
        line.wrapPageLine(toInt(right - shown.left()));
    }
}

void TextWall::dropStrips() {
    for (const Ref<PhraseDisplay>& display : dialog_prev_phrases_) {
        const Ref<UISprite> strip = display->takeStrip();
        if (!strip) continue;
        BasicAnims::removeAnims(strip);
        if (wallAnimates()) {
            // The strip moves from the bubble to the wall, so its position is converted to the
            // wall's coordinates, or it would jump. At index 0 it falls behind the bubbles.
            strip->setPosition(display->transform().apply(strip->position()));
            wall_->addChildAt(strip, 0);
            BasicAnims::unchildByFlyFromXY(strip, {.time = kLiftSeconds, .y_from = kStripDrop});
        } else {
            UISprite::unchild(strip);
        }
    }
}

// The last bubble for which there is room lingers, so that a slow reader can finish it.
void TextWall::applyLimit() {
    // One less, because the incoming phrase is not in the list yet. With a limit of 3, room is 2:
    // the newest bubble stays, the next one uses up the room and lingers for two seconds, and
    // older displays fly out at once. Displays that are not bubbles take no room, but leave as
    // well once it is used up.
    int room = settings_["textwall_phrases"].toInt() - 1;
    for (const Ref<PhraseDisplay>& display : newestFirst()) {
        if (room <= 0) {
            std::erase(dialog_prev_phrases_, display);
            flyOut(display);
        } else if (display->isBubble() && --room == 0) {
            zunFunctor::delayBuffered("lastcc_co", kLingerMs,
                                      whileAlive(this, [weak = Weak(display)](TextWall& wall) {
                                          // The display may have gone during the wait, and the
                                          // timer does not keep it alive.
                                          if (const Ref<PhraseDisplay> lingering = weak.lock())
                                              wall.expire(*lingering);
                                      }));
        }
    }
}

void TextWall::expire(PhraseDisplay& display) {
    // Holds the display through the erase, which may drop the last other reference to it.
    const Ref<PhraseDisplay> leaving = &display;
    // Not in the list means that it has already left in another way, so a second exit must not
    // start.
    if (std::erase(dialog_prev_phrases_, leaving) == 0) return;
    if (wallAnimates()) {
        BasicAnims::unchildByAlpha(leaving, kLingerFadeSeconds);
    } else {
        UISprite::unchild(leaving);
    }
}

double TextWall::liftForFooter() const {
    // 130 + 20 = 150. On a wall 600 high, one display that reaches below 450 is enough for all to
    // be lifted by the full 150. The test uses the resting place, so a lift still under way counts
    // as done.
    const double clearance = settings_["footer_pht_hh"].toNumber() + kFooterClearance;
    for (const Ref<PhraseDisplay>& display : dialog_prev_phrases_) {
        if (display->expected_y + display->hh() > wall_->hh() - clearance) return clearance;
    }
    return 0;
}

void TextWall::lift(double amount) {
    int staying = 0;
    for (const Ref<PhraseDisplay>& display : newestFirst()) {
        display->recede();
        // Cutting the last lift short means that quick taps never lose height.
        zunTimelineAnimation::stopAllByTag(display, kLiftAnimation);
        // Jumps to the end of the last lift before the new one starts. With a resting place of 400
        // and an amount of 90, the display is set to 400, its new resting place is 310, and the
        // track carries it the 90 between them.
        display->setY(display->expected_y);
        display->expected_y -= amount;

        if (display->expected_selfdel) {
            std::erase(dialog_prev_phrases_, display);
            floatAway(display, amount, 1 + staying);
            continue;
        }
        ++staying;
        if (wallAnimates()) {
            zunTimelineAnimation::create(kLiftAnimation, true)
                ->addTrack(PROPERTY_Y_REL, {{0, 0}, {kLiftSeconds, -amount}})
                .playOn(display);
        } else {
            display->setY(display->expected_y);
        }
    }
}

bool TextWall::toggleNVL(bool on) {
    // Has to be compared before the visibility is set, or no change would ever show.
    const bool changes = page_->visible() != on;
    page_->setVisible(on);
    return changes;
}

void TextWall::removePrevPhrases() {
    // The history log is left as it is, so cleared phrases can still be read there.
    for (const Ref<PhraseDisplay>& display : newestFirst()) UISprite::unchild(display);
    dialog_prev_phrases_.clear();
}

void TextWall::markAllToLeave() {
    // Only a mark: the displays stay in view until the next lift or the next line on the page.
    for (const Ref<PhraseDisplay>& display : dialog_prev_phrases_) display->expected_selfdel = true;
}

void TextWall::blurAll() {
    for (const Ref<PhraseDisplay>& display : dialog_prev_phrases_)
        display->attachFilter(make<BlurFilter>(1, 1));
}

std::vector<Ref<PhraseDisplay>> TextWall::newestFirst() const {
    return {dialog_prev_phrases_.rbegin(), dialog_prev_phrases_.rend()};
}

}  // namespace apsis
