/*
 * Shows queued tutorial pages one at a time, driven by their sprites leaving the stage. Appending
 * a page hooks its removal and shows it if nothing is visible; the removal of the visible page
 * runs its closing actions and then brings up the next. All of this shares one static state: the
 * waiting list, the visible page and the page just closed. The closed page is kept for a moment so
 * that its successor can animate from where it stood, even if a closing action opens that
 * successor.
 */
#include "game/widgets/tutorial/page_chain.h"

#include <cmath>

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "audio/host_specials.h"
#include "audio/sound_effect.h"
#include "base/clock.h"
#include "ui/dialog.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

constexpr double kShortestFlight = 50;
constexpr double kFlightShare = 0.2;

struct ClosedPage {
    Ref<UISprite> sprite;
    PageRef page;
};

struct Chain {
    std::vector<PageRef> waiting;
    PageRef visible;
    // The page whose closing actions are running. A page that they open follows on from it.
    std::optional<ClosedPage> closed;
};

Chain& chain() {
    static Chain state;
    return state;
}

// Each runs once, and may add to the list.
void runActions(std::vector<std::function<void()>>& actions) {
    // The list is emptied before the first action runs, so an action that adds to it neither
    // disturbs this loop nor runs in this round.
    for (const auto& action : std::exchange(actions, {})) {
        if (action) action();
    }
}

// Expects a page that has already been made the visible one, so that a page appended by an on_show
// action waits instead of showing on top.
void reveal(const Ref<UISprite>& sprite, TutorialPage& page) {
    const PageRecord& attrs = page.page_attrs;
    sprite->setVisible(true);
    runActions(page.on_show);
    UIDialogUtil::tagContainer(sprite, GameTutorial::SPRITE_TAG);
    if (attrs.modallock) UIDialogUtil::modalityLock(sprite);
    if (attrs.aclosedim) UIHinting::addDialogDim(sprite, true, true);
    zunSoundEffect::soundPlay(attrs.soundeff, attrs.soundeff_prevent_sec * kMsPerSecond);
    if (!attrs.soundvovr.empty()) {
        zunHostSpecials::soundVoiceover({.url = attrs.soundvovr});
        // This goes to the front of on_close so that it runs before any closing action that may
        // open another page with a voice-over of its own.
        page.on_close.insert(page.on_close.begin(), [] { zunHostSpecials::soundVoiceover(); });
    }
}

// A page that has been popped in pivots on its centre.
Point topLeft(const UISprite& page) {
    return page.position() - Point(page.pivotX(), page.pivotY());
}

// The new page starts a fifth of the way towards the old one. If the old corner lies 100 to the
// right, x_from is 20; if the two offsets add up to 50 or less, or the page is already being
// animated, nothing moves.
void flyFrom(const UISprite& closed, const Ref<UISprite>& shown) {
    const Point way = topLeft(closed) - topLeft(*shown);
    if (BasicAnims::isInAnims(shown) || std::abs(way.x) + std::abs(way.y) <= kShortestFlight) return;
    BasicAnims::showByFlyFromXY(shown, {.alpha = 1,
                                        .alpha_from = 0.6,
                                        .time = 0.2,
                                        .x_from = way.x * kFlightShare,
                                        .y_from = way.y * kFlightShare});
}

PageRef takeNext() {
    std::vector<PageRef>& waiting = chain().waiting;
    // Pages whose sprite is already gone are dropped here, so the page returned still has one.
    std::erase_if(waiting, [](const PageRef& page) { return page->sprite.expired(); });
    if (waiting.empty()) return nullptr;
    const PageRef next = waiting.front();
    waiting.erase(waiting.begin());
    return next;
}

void showNext() {
    // Taking the closed page out of the state also tells onPageGone that a successor has been
    // handled.
    const ClosedPage closed = std::exchange(chain().closed, std::nullopt).value_or(ClosedPage());
    const PageRef next = chain().visible = takeNext();
    const Ref<UISprite> sprite = next ? next->sprite.lock() : nullptr;
    if (next) reveal(sprite, *next);

    const bool style_goes_on = closed.page && next && closed.page->page_attrs.style == next->page_attrs.style;
    // A style that ends here is told so with a null new sprite. When both pages have the same
    // style, it gets a single call below with both sprites instead.
    if (closed.page && closed.page->style.animate && !style_goes_on)
        closed.page->style.animate(nullptr, closed.sprite);
    if (next && next->style.animate) {
        next->style.animate(sprite, closed.sprite);
    } else if (next && closed.sprite && PageChain::animates()) {
        flyFrom(*closed.sprite, sprite);
    }
}

void onPageGone(const PageRef& page, UISprite& sprite) {
    // A page removed before its turn just leaves the queue; its closing actions still run, but the
    // visible page stays.
    if (page != chain().visible) {
        std::erase(chain().waiting, page);
        return runActions(page->on_close);
    }
    // Both fields are set before the closing actions, so that a page appended by one of them finds
    // nothing visible and calls showNext at once, with this page as its predecessor.
    chain().visible = nullptr;
    chain().closed = ClosedPage{&sprite, page};
    UIDialogUtil::untagContainer(&sprite);
    runActions(page->on_close);
    // If A closes with B waiting and an action of A appends C, that append has already shown B and
    // cleared the closed page. Without this check C would replace B straight away.
    if (chain().closed) showNext();
}

}  // namespace

void PageChain::append(const PageRef& page) {
    const Ref<UISprite> sprite = page->sprite.lock();
    if (!sprite) return;
    // The listener shares ownership of the page, so its record lasts as long as the listener does.
    // The page holds the sprite only weakly, which avoids an ownership cycle.
    sprite->addOnRemovedFromStage([page](UISprite& gone) { onPageGone(page, gone); });
    chain().waiting.push_back(page);
    if (!chain().visible) showNext();
}

PageRef PageChain::visible() {
    return chain().visible;
}

PageRef PageChain::last() {
    return chain().waiting.empty() ? chain().visible : chain().waiting.back();
}

void PageChain::closeAll() {
    // The queue is emptied before anything closes; otherwise closing the visible page would bring
    // up the next waiting one.
    std::vector<PageRef> pages = std::exchange(chain().waiting, {});
    if (chain().visible) pages.push_back(chain().visible);
    for (const PageRef& page : pages) UIDialog::closeDialog(page->sprite.lock(), true);
}

bool PageChain::animates() {
    return zunHostSpecials::enableGraphS() == zunHostSpecials::HSOPT_STATE_100;
}

}  // namespace apsis
