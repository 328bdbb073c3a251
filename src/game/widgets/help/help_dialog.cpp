/*
 * Builds the help dialog anew for each page instead of updating the open one. A tab's tap goes
 * back through `GameWiki::ShowWikiHelp`, which calls `showHelpDialog` with the new page, so no
 * state is kept here between pages. The tabs come from the index, and the article's layout depends
 * on whether it has a picture and on how high its text turns out.
 */
#include "game/widgets/help/help_dialog.h"

#include "anim/basic_anims.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "game/widgets/game_wiki.h"
#include "ui/area_scrollable.h"
#include "ui/dialog.h"
#include "ui/html_label.h"

namespace apsis {

namespace {

// Counts the tabs of the level without the back tab, which takes the next row. On a full level
// that is row 11, at 30 + 11 * 35 = 415.
constexpr int kMostTabs = 11;
constexpr Point kFirstTab = {25, 30};
constexpr double kTabStep = 35;
constexpr double kOwnTabGlow = 0.2;

// The space for an article: `top` is where the drops below are counted from, and a text of
// `text_hh` or higher scrolls.
struct ArticleBox {
    double top;
    double text_hh;
};

constexpr ArticleBox kWholeHeight = {50, 370};
// The top moves down by 120 and the height shrinks by as much, so both boxes end at 420.
constexpr ArticleBox kUnderPicture = {170, 250};
constexpr Rect kPicture = {240, 40, 400, 150};
constexpr double kArticleX = 240;
constexpr double kTitleWidth = 500;
constexpr double kTextWidth = 480;
constexpr double kThumbInset = 10;
constexpr double kTitleDrop = 30;
constexpr double kTextDrop = 70;
constexpr double kAreaDrop = 50;
constexpr double kScrolledTextDrop = 30;
constexpr double kWheelSpeed = 2;

Ref<UIButton> addTab(UISprite& foreground, int row, const std::string& label, const std::string& opens,
                     bool flipped) {
    // `opens` is captured by value because the tab outlives this call and the caller's strings.
    const Ref<UIButton> tab =
        UIButton::create(label, GameWiki::config_default.button_small,
                         {.bg_scaleY = flipped ? -1 : 1, .onOk = [opens] { GameWiki::ShowWikiHelp(opens); }});
    tab->freezeDimensions();
    tab->actzoneAware = false;
    tab->setPosition(kFirstTab + Point(0, row * kTabStep));
    foreground.addChild(tab);
    return tab;
}

// Shows the pages that share the current page's parent. On the top level that parent is empty, so
// there is no back tab, and the tab backgrounds are flipped.
void addTabs(UISprite& foreground, const HelpIndex& index, const HelpPage& current) {
    const bool top_level = current.parent_id.empty();
    int row = 0;
    for (const HelpPage& page : index.pages_order) {
        if (page.parent_id != current.parent_id || row == kMostTabs) continue;
        // A section's tab opens its first sub page, whose parent is the section, so the tap also
        // takes the dialog one level down.
        const Ref<UIButton> tab =
            addTab(foreground, row++, page.localized_title, index.contentOf(page).id, top_level);
        if (page.id == current.id) BasicAnims::decorateWithFlickering(tab, {.highlight = kOwnTabGlow});
    }
    // Opens the section under its own id and not its first sub page's. The dialog so returns to
    // the section's level, with the section's tab flickering, while the article is still that of
    // the first sub page.
    if (!top_level)
        addTab(foreground, row, _l(GameWiki::config_default.strid_back), current.parent_id, false);
}

void addTopPicture(UISprite& foreground, const std::string& address) {
    const Ref<UISprite> picture = UISprite::create();
    picture->loadImage(address, {.fit_size = FITSIZE_ALWAYS,
                                 .hh = kPicture.height,
                                 .onErrorRefpic = "amust_error",
                                 .use_natloader = true,
                                 .ww = kPicture.width});
    picture->setPosition(kPicture.topLeft());
    foreground.addChild(picture);
}

void addArticle(UISprite& foreground, const std::string& heading, const HelpArticle& article) {
    const ArticleBox box = article.top_img.empty() ? kWholeHeight : kUnderPicture;
    if (!article.top_img.empty()) addTopPicture(foreground, article.top_img);
    const Ref<UISprite> title =
        UIHtmlLabel::create(neutralizeMarkup(heading), kTitleWidth, {.align = TextAlign::Left});
    const Ref<UISprite> text =
        UIHtmlLabel::create(article.text, kTextWidth, {.align = TextAlign::Left, .size = "small"});

    // The height is known only once the label has been laid out at its width. Under a picture a
    // text of 249 is placed directly and one of 250 scrolls; without a picture the limit is 370.
    if (text->hh() < box.text_hh) {
        title->setPosition(kArticleX, box.top + kTitleDrop);
        text->setPosition(kArticleX, box.top + kTextDrop);
        foreground.addChild(title);
        foreground.addChild(text);
        return;
    }
    // Title and text scroll together, so their positions count from the area's own corner. The
    // area ends at 470 with a picture (170 + 50 + 250) and without one (50 + 50 + 370).
    const auto area =
        UIAreaScrollable::create(kTextWidth, box.text_hh, {.vertical = true, .wheel_support = kWheelSpeed});
    area->addChildAtPos(title, 0, 0);
    area->addChildAtPos(text, 0, kScrolledTextDrop);
    area->addScrollBar(1, 0.1, -kThumbInset, 0, GameWiki::config_default.button_scroller, 1, 0.8);
    area->setPosition(kArticleX, box.top + kAreaDrop);
    foreground.addChild(area);
}

}  // namespace

void showHelpDialog(const HelpIndex& index, const HelpPage& page, const HelpArticle* article) {
    const GameWiki::Config& config = GameWiki::config_default;
    // The old dialog must go before the new one takes the same tag, or the lookup by tag would
    // find two.
    UIDialogUtil::closeContainerByTag(GameWiki::WIKI_SPRITE_TAG);
    const Ref<UISprite> dialog = UIDialog::constructDialog({}, config.dialog_bg_style);
    UIDialogUtil::tagContainer(dialog, GameWiki::WIKI_SPRITE_TAG);

    const Ref<UISprite> foreground = UIDialog::getDialogFg(dialog);
    addTabs(*foreground, index, page);
    // The heading comes from the page whose article is shown, so under a section it is the first
    // sub page's title.
    if (article) addArticle(*foreground, index.contentOf(page).localized_title, *article);
    UIDialog::addDialogBgTitle(dialog, _l(config.strid_title));
    UIDialog::addDialogBgCloseButton(dialog);
    UISprite::pinToStage(dialog);
    UIDialog::showModally(
        dialog, config.uistate.empty() ? zunConfigs::MODULES.zunStateMan.state_tutors : config.uistate);
}

}  // namespace apsis
