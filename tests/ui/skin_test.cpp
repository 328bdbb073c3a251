/*
 * Checks the game's skin: the pictures behind its size classes, the price icons set at login, the
 * header blocks and the tutorial pages in their "wide" and "comix" styles. Page tests take a style
 * from the tutorial settings, construct a page, attach it to the layer and animate it, then
 * compare positions before and after run. Figures and the backdrop of comix pages live on the
 * layer beside the page, so they can pass from one page to the next.
 */
#include "data/artikul.h"
#include "ui/feature_looks.h"
#include "ui/hooks.h"
#include "ui/toolkit_fixture.h"
#include "ui/toolkit_settings.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class SkinTest : public ToolkitFixture {
protected:
    // Follows the order a page change needs. Construction takes the title and pictures out of
    // attrs, which is therefore a copy. The page is attached before it is animated, as a figure is
    // placed by the attached page, and the closed page leaves last because animate still receives
    // it.
    Ref<UISprite> showPage(std::string_view style_name, PageAttrs attrs,
                           const Ref<UISprite>& closed = nullptr) {
        const TutorialStyle& style = tutorialSettings().visual_styles.find(style_name)->second;
        ContentList parts = {box(590, 60)};
        attrs.next_bt = "Далее";
        const Ref<UISprite> page = style.construct(parts, attrs, layer);
        EXPECT_EQ(attrs.title + attrs.leftimg + attrs.rightimg, "");
        layer->addChildAlignedA(page, attrs.fracpos);
        style.animate(page, closed);
        UISprite::unchild(closed);
        return page;
    }
};

TEST_F(SkinTest, EveryPictureOfTheSizeClassesExists) {
    for (const SizeClasses* classes :
         {&zunConfigs::STYLES.bg_sizeclass_assets, &buttonSettings().bt_sizeclass_assets}) {
        for (const auto& [style, names] : *classes) {
            for (const std::string& name : names) EXPECT_TRUE(zunAssetMan::assetTexture(name)) << name;
        }
    }
    EXPECT_THAT(core.warnings, IsEmpty());
}

TEST_F(SkinTest, SparePartsGetTheirPriceIconAtLogin) {
    // The entry must be gone after login, as the table is built anew and not added to.
    featureLooks().UIHtmlTraits.artk_price_subst[1] = "stale";
    ResUISkin::initUISkinOnLogin();
    EXPECT_THAT(featureLooks().UIHtmlTraits.artk_price_subst, IsEmpty());

    const Ref<TArtikul> part = TArtikul::fromRecord(Value::record());
    part->artikul_id = 7;
    // The class is one flag in a comma-separated list, and the icon is filed under the part's id,
    // 7.
    part->flags = "stackable,cl_zapchast";
    TArtikul::artReestrAdd(7, part);
    ResUISkin::initUISkinOnLogin();
    EXPECT_THAT(featureLooks().UIHtmlTraits.artk_price_subst, ElementsAre(Pair(7, "skill_part")));
}

TEST_F(SkinTest, HeadersAreDecorsOrPicturesWithExtras) {
    uiHooks().initAbstra6 = [](int ww, int hh) { return box(ww, hh); };
    // The function takes either the text of an inline tag or the address of a picture. For an
    // address that asks for no extras it returns null.
    EXPECT_EQ(ResUISkin::ANIM_BLOCK("<inline method='ANIM_BLOCK' type='labirint'", {})->ww(), 400);
    EXPECT_FALSE(ResUISkin::ANIM_BLOCK("/plain.png", {}));

    const Ref<UISprite> header =
        ResUISkin::ANIM_BLOCK("gen://q_ww300_hh100|medal[[corplogo1]]|bigtext[[Победа]]", {});
    ASSERT_EQ(header->numChildren(), 3);
    // The header is 300 x 100, so the second child is centred across it and sits 6 below its
    // middle.
    EXPECT_EQ(header->childAt(1)->bounds().center(), Point(150, 56));
    for (const auto& block : {ResUISkin::SELF_CORP, ResUISkin::USER_CAPSKILLS, ResUISkin::ARTK_VISUAL}) {
        EXPECT_EQ(block("<inline artk='999'", {})->numChildren(), 0);
    }
}

TEST_F(SkinTest, AWidePageFliesItsFigureIn) {
    const Ref<UISprite> page = showPage("wide", {.title = "Совет", .rightimg = "corplogo1"});
    const Ref<Node> figure = page->children().back();
    // The figure starts 120 to the right of its resting place, which is 15 inside the page's right
    // edge. A picture on the right is mirrored.
    EXPECT_EQ(figure->x(), page->ww() - 15 + 120);
    run(1200);
    EXPECT_EQ(figure->x(), page->ww() - 15);
    EXPECT_EQ(figure->scaleX(), -1);
    tap(UIDialog::parts(page).cancel_button);
    EXPECT_TRUE(page->isDisposed());
}

// Where the text and the next button stand before any animation, against a plain page of the same background.
TEST_F(SkinTest, TutorialPagesMoveTheirTextOnlyBesideAPicture) {
    ContentList plain_parts = {box(590, 60)};
    const Ref<UISprite> plain =
        UIDialog::constructOkDialog(plain_parts, "twide_bg2_cs20", {.label_cancel = "Далее"});
    const Point text = plain_parts.front().sprite()->position();
    const Point button = UIDialog::parts(plain).cancel_button->position();

    // The last number is the expected shift: text and button move 20 away from a single picture,
    // and two pictures cancel out. Comix pages keep the plain layout even with a picture.
    const std::tuple<std::string_view, PageAttrs, double> cases[] = {
        {"wide", {}, 0},
        {"wide", {.leftimg = "corplogo1"}, 20},
        {"wide", {.rightimg = "corplogo1"}, -20},
        {"wide", {.leftimg = "corplogo1", .rightimg = "corplogo1"}, 0},
        {"comix", {.leftimg = "corplogo1"}, 0},
        {"comix", {}, 0},
    };
    // Taken by value, because construct changes the attributes it is given.
    for (auto [style, attrs, shift] : cases) {
        SCOPED_TRACE(std::string(style) + " " + attrs.leftimg + "|" + attrs.rightimg);
        ContentList parts = {box(590, 60)};
        attrs.next_bt = "Далее";
        const Ref<UISprite> page =
            tutorialSettings().visual_styles.find(style)->second.construct(parts, attrs, layer);
        EXPECT_EQ(parts.front().sprite()->position(), text + Point(shift, 0));
        EXPECT_EQ(UIDialog::parts(page).cancel_button->position(), button + Point(shift, 0));
    }
}

TEST_F(SkinTest, ComixPagesShareBackdropAndFigures) {
    const PageAttrs attrs = {.tutorial_attrs = "comixbg='space_bg' comix_anim='3'", .leftimg = "corplogo1"};
    const Ref<UISprite> first = showPage("comix", attrs);
    // The figure is the layer's last child and begins 150 to the left of its place.
    EXPECT_EQ(layer->children().back()->x(), first->x() - 10 - 150);
    run(1000);

    const Ref<UISprite> second = showPage("comix", attrs, first);
    const Node* holder = layer->childAt(0);
    // Given the page being closed, the new page takes over its figure at rest, with no second
    // flight, and the backdrop is not added twice.
    EXPECT_EQ(layer->children().back()->x(), second->x() - 10);
    EXPECT_EQ(holder->numChildren(), 1);

    // A page not yet attached has no place for a figure: the one shown stays where it is.
    PageAttrs detached_attrs = attrs;
    ContentList parts = {box(590, 60)};
    const Ref<UISprite> detached = ResUISkin::constructTutorialWindow2(parts, detached_attrs, layer);
    ResUISkin::animateTutorialWindow2(detached, nullptr);
    run(1000);
    EXPECT_EQ(layer->children().back()->x(), second->x() - 10);
    EXPECT_EQ(layer->numChildren(), 3);

    // With no page to follow, figure and backdrop content go. The empty holder and the second page
    // remain, as animating does not detach a page.
    ResUISkin::animateTutorialWindow2(nullptr, second);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(layer->numChildren(), 2);
}

}  // namespace
}  // namespace apsis
