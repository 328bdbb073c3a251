// The skin's two styles of tutorial pages.

#include <cstdlib>
#include <utility>

#include "anim/basic_anims.h"
#include "base/number.h"
#include "core/string_util.h"
#include "ui/dialog.h"
#include "ui/skin.h"

namespace apsis {

namespace {

// Also the direction, along x, in which a figure lies from its page.
using Side = int;
// The values serve as signs: multiplied by a distance, they point outward from the page on either
// side.
constexpr Side kLeft = -1;
constexpr Side kRight = 1;

constexpr double kFigureLift = 20;
constexpr double kWideFigureInset = 15;
constexpr double kWideFigureFlight = 120;
constexpr double kWideTextShift = 20;
constexpr double kComixFigureGap = 10;
constexpr double kComixFigureEntry = 150;
constexpr double kComixFigureExit = 320;
constexpr double kBackdropSeconds = 0.4;

// Attached to the page by constructTutorialWindow, so that animateTutorialWindow can bring in the
// figures once the page is shown.
struct WidePage {
    Ref<UISprite> text;
    Ref<UISprite> left_figure;
    Ref<UISprite> right_figure;
};

struct ShownPicture {
    // The address tells whether the next page wants the same picture. The sprite is held weakly,
    // so this record does not keep a removed one alive.
    std::string address;
    Weak<UISprite> sprite;
};

// What outlives the pages of the "comix" style. It is kept on their layer.
struct ComixStage {
    Weak<UISprite> holder;
    ShownPicture backdrop;
    ShownPicture left_figure;
    ShownPicture right_figure;
};

struct ComixPage {
    Ref<UISprite> text;
    // The attributes as they were given, before buildPanel blanked the image fields.
    PageAttrs attrs;
    Weak<UISprite> layer;
};

// Gives the page and its text.
std::pair<Ref<UISprite>, Ref<UISprite>> buildPanel(ContentList& parts, PageAttrs& attrs) {
    // Taken before the dialog is built, since that call receives the parts by a mutable reference.
    const Ref<UISprite> text = parts.empty() ? nullptr : parts.front().sprite();
    const Ref<UISprite> page =
        UIDialog::constructOkDialog(parts, "twide_bg2_cs20", {.label_cancel = attrs.next_bt});
    BasicAnims::decorateWithUpDown(text, 1, 0, -3);
    // The style shows the figures itself, so the caller gets these fields back empty. Anyone who
    // needs them must read them before calling buildPanel.
    attrs.title = attrs.leftimg = attrs.rightimg = "";
    return {page, text};
}

// Its centre is its origin, and it faces the page.
Ref<UISprite> loadFigure(const std::string& address, Side side) {
    if (address.empty()) return nullptr;
    const Ref<UISprite> figure = UISprite::create();
    figure->loadImage(address, {.pivot_pos = Point(0.5, 0.5)});
    // Mirrors the right figure, which is why widths taken from it later go through std::abs.
    if (side == kRight) figure->setScaleX(-1);
    return figure;
}

void bringInWideFigure(UISprite& page, const Ref<UISprite>& figure, const Ref<UISprite>& text, Side side) {
    if (!figure) return;
    // The inset points inward: 15 from the left edge for the left figure and -15 from the right
    // edge for the other, both 20 above the middle.
    page.addChildAligned(figure, side == kLeft ? 0 : 1, 0.5, -side * kWideFigureInset, -kFigureLift, 0, 0);
    BasicAnims::showByFlyFromXY(figure, {.x_from = side * kWideFigureFlight});
    BasicAnims::showByFlyFromXY(text, {.x_from = side * kWideTextShift});
}

std::string attribute(const PageAttrs& attrs, const std::string& name) {
    return zunStringUtil::between(attrs.tutorial_attrs, name + "='", "'");
}

void changeBackdrop(ComixStage& stage, const PageAttrs& attrs) {
    enum Entrance { kFade = 1, kLateFade = 2, kSlide = 3 };

    const std::string address = attribute(attrs, "comixbg");
    const Ref<UISprite> holder = stage.holder.lock();
    // A page that names no backdrop, or the one already shown, keeps it without playing its
    // entrance again.
    if (!holder || address.empty() || address == stage.backdrop.address) return;
    // The old backdrop starts to fade before its record is overwritten below; after that nothing
    // here could reach it.
    BasicAnims::unchildByAlpha(stage.backdrop.sprite.lock(), kBackdropSeconds, 1);

    const Ref<UISprite> backdrop = UISprite::create();
    backdrop->loadImage(address);
    holder->addChildAligned(backdrop, 0.5, 0, 0, 0, 0.5, 0);
    stage.backdrop = {address, backdrop};

    // Any value other than these three shows the backdrop at once.
    const int entrance = toInt(textToNumber(attribute(attrs, "comix_anim")));
    if (entrance == kFade || entrance == kLateFade) {
        BasicAnims::showByAlpha(backdrop, kBackdropSeconds, {.delay = entrance == kLateFade ? 0.5 : 0});
    } else if (entrance == kSlide) {
        backdrop->addHmask(0);
        BasicAnims::showByHorizontalReveal(backdrop, 1, kBackdropSeconds);
    }
}

void changeComixFigure(ShownPicture& shown, const UISprite& page, const std::string& address, Side side) {
    if (address.empty()) {
        // No address means that the figure leaves, flying out to its own side. The record is
        // emptied at once, so the next page starts without one.
        const ShownPicture previous = std::exchange(shown, {});
        return BasicAnims::unchildByFlyFromXY(previous.sprite.lock(), {.x_from = side * kComixFigureExit});
    }
    // A page that is not attached has no place for its figure yet, and the one shown stays.
    if (!page.parent()) return;

    const ShownPicture previous = std::exchange(shown, {});
    const Ref<UISprite> figure = loadFigure(address, side);

    // The figure is rebuilt even for the same address, since its place depends on the new page's
    // size and position. In that case it skips the entrance and seems to have stayed.
    UISprite::unchild(previous.sprite.lock());
    // Positions refer to the figure's centre. With a page at x 100 that is 500 wide and a figure
    // 100 wide, the right one lies at 100 + 500 + 50 + 10 = 660 and the left one at 100 - 10 = 90.
    const double edge = side == kLeft ? 0 : page.ww() + std::abs(figure->ww()) / 2;
    figure->setPosition(page.x() + edge + side * kComixFigureGap, page.y() + page.hh() / 2 - kFigureLift);
    // The figure joins the page's parent, not the page, so it survives when the page is replaced.
    page.parent()->addChild(figure);
    shown = {address, figure};
    if (address != previous.address)
        BasicAnims::showByFlyFromXY(figure, {.x_from = side * kComixFigureEntry});
}

}  // namespace

Ref<UISprite> ResUISkin::constructTutorialWindow(ContentList& parts, PageAttrs& page_attrs,
                                                 const Ref<UISprite>&) {
    // Both figures are loaded before buildPanel, which blanks their addresses.
    const Ref<UISprite> left = loadFigure(page_attrs.leftimg, kLeft);
    const Ref<UISprite> right = loadFigure(page_attrs.rightimg, kRight);
    const auto [page, text] = buildPanel(parts, page_attrs);
    page->attachment<WidePage>() = {text, left, right};

    // Makes room for a lone figure: 20 to the right for a left one, 20 to the left for a right
    // one, and 0 when there are two or none.
    const double shift = (left ? kWideTextShift : 0) - (right ? kWideTextShift : 0);
    UIDialog::parts(page).cancel_button->moveBy(shift, 0);
    if (text) text->moveBy(shift, 0);
    return page;
}

void ResUISkin::animateTutorialWindow(const Ref<UISprite>& shown, const Ref<UISprite>&) {
    if (!shown) return;
    const WidePage page = shown->attachment<WidePage>();
    bringInWideFigure(*shown, page.left_figure, page.text, kLeft);
    bringInWideFigure(*shown, page.right_figure, page.text, kRight);
    BasicAnims::showByAlpha(UIDialog::parts(shown).bottom_controls, 0.6, {.delay = 0.5});
}

Ref<UISprite> ResUISkin::constructTutorialWindow2(ContentList& parts, PageAttrs& page_attrs,
                                                  const Ref<UISprite>& stg) {
    // The holder for backdrops is made once for each layer, beneath everything else on it, and
    // again if the former one is gone.
    if (stg && stg->attachment<ComixStage>().holder.expired()) {
        const Ref<UISprite> holder = UISprite::create();
        holder->freezeDimensions(stg->ww(), stg->hh());
        stg->addChildAt(holder, 0);
        stg->attachment<ComixStage>().holder = holder;
    }

    // A copy has to be taken here, because buildPanel empties the fields that the animation and
    // the position below depend on.
    const PageAttrs given = page_attrs;
    const auto [page, text] = buildPanel(parts, page_attrs);
    page->attachment<ComixPage>() = {text, given, stg};
    // Sets the page's bottom centre 100 above the layer's, moved 30 to the right when there is a
    // left figure.
    page_attrs.fracpos = {0.5, 1, given.leftimg.empty() ? 0.0 : 30.0, -100, 0.5, 1};
    page_attrs.footerimg.clear();
    return page;
}

void ResUISkin::animateTutorialWindow2(const Ref<UISprite>& shown, const Ref<UISprite>& closed) {
    // When the tutorial ends there is no new page, so the closed one leads to the layer. Without
    // an attachment or a living layer there is nothing to animate.
    const Ref<UISprite>& either = shown ? shown : closed;
    const ComixPage* page = either ? either->findAttachment<ComixPage>() : nullptr;
    const Ref<UISprite> layer = page ? page->layer.lock() : nullptr;
    if (!layer) return;

    ComixStage& stage = layer->attachment<ComixStage>();
    if (!shown) {
        // Emptying the records along with the pictures lets a later tutorial with the same
        // addresses show them afresh. The holder stays for reuse.
        for (ShownPicture* picture : {&stage.backdrop, &stage.left_figure, &stage.right_figure}) {
            UISprite::unchild(std::exchange(*picture, {}).sprite.lock());
        }
        return;
    }
    changeBackdrop(stage, page->attrs);
    // The figures are placed by the page's position and size, so the page must already be laid out
    // on its parent.
    changeComixFigure(stage.left_figure, *shown, page->attrs.leftimg, kLeft);
    changeComixFigure(stage.right_figure, *shown, page->attrs.rightimg, kRight);
    BasicAnims::showByAlpha(page->text);
}

}  // namespace apsis
