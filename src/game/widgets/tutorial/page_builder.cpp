/*
 * Turns the source of one tutorial page into a hidden dialog on the tutorial layer, plus a record
 * with the actions to run when it shows and closes. The attributes are read first, then header,
 * text and footers are stacked into a list that the page's style or the stock OK dialog lays out,
 * and buttons and decoration are added last. Whatever concerns the visible page, such as
 * statistics, arrows and locks, is only queued in on_show here and run later by the chain. The
 * record refers to its dialog weakly, so the layer and not the record keeps the dialog alive.
 */
#include "game/widgets/tutorial/page_builder.h"

#include "assets/asset_man.h"
#include "base/number.h"
#include "base/text.h"
#include "core/configs.h"
#include "display/state_man.h"
#include "game/widgets/tutorial/page_pointers.h"
#include "game/widgets/tutorial/teletype.h"
#include "session/web_pages.h"
#include "ui/dialog.h"
#include "ui/toolkit_settings.h"

namespace apsis {

namespace {

constexpr double kTextMargin = 150;
constexpr double kPartGap = 20;
constexpr double kSecondButtonGap = -10;

// A state named in the settings wins over the default tutorial state from the configuration.
Ref<UISprite> pagesLayer() {
    const std::string& state = tutorialSettings().uistate;
    return zunStateMan::overlayLayer(state.empty() ? zunConfigs::MODULES.zunStateMan.state_tutors : state);
}

Ref<UISprite> loadedPicture(const std::string& address, const LoadImageOptions& options = {}) {
    const Ref<UISprite> picture = UISprite::create();
    picture->loadImage(address, options);
    return picture;
}

// A factory from the settings is asked first, and a null block from it falls through to the plain
// picture. A size of "300,120" gives a box 300 wide and 120 high, "120" gives the stage's width
// and a height of 120, and an empty size sets no box.
Ref<UISprite> makeHeader(const PageRecord& attrs, const LabelOptions& label) {
    const BlockFactory& factory = tutorialSettings().headerUrl_factory;
    if (Ref<UISprite> block = factory ? factory(attrs.headerimg, label) : nullptr) return block;

    // This relies on split giving at least one piece even for an empty text, because size[0] is
    // read below without a check.
    const std::vector<std::string> size = split(attrs.headerimg_size, ",");
    LoadImageOptions options = {.use_natloader = true};
    if (size.size() > 1) {
        options.fit_size = FITSIZE_ALWAYS;
        options.ww = textToNumber(size[0]);
        options.hh = textToNumber(size[1]);
    } else if (!size[0].empty()) {
        options.fit_size = FITSIZE_BY_H | FITSIZE_CENTERIN;
        options.ww = zunConfigs::STAGE_W;
        options.hh = textToNumber(size[0]);
    }
    return loadedPicture(attrs.headerimg, options);
}

// With everything present the order is header, 20, text, 20, footer picture, 20, options.footer.
// Each gap is added together with its optional part, so an absent part leaves no stray gap.
ContentList listParts(const PageRecord& attrs, const Ref<UISprite>& text, const TutorialOptions& options) {
    ContentList parts;
    if (!attrs.headerimg.empty()) parts = {makeHeader(attrs, options.label), kPartGap};
    parts.push_back(text);
    if (!attrs.footerimg.empty()) parts.insert(parts.end(), {kPartGap, loadedPicture(attrs.footerimg)});
    if (options.footer) parts.insert(parts.end(), {kPartGap, options.footer});
    return parts;
}

void addButtons(const Ref<UISprite>& dialog, const PageRecord& attrs, const TutorialOptions& options) {
    const Ref<UIButton> next = UIDialog::parts(dialog).cancel_button;
    // A dialog without a next button gets no second button either, since that one may act through
    // the first.
    if (!next) return;
    next->modalityAware = false;
    if (options.cancel_button_action) next->addOnClick(options.cancel_button_action, true);
    if (attrs.next_bt2.empty()) return;

    const Ref<UIButton> second = UIButton::create(attrs.next_bt2);
    if (attrs.next_bt2_url.empty()) {
        // Without an address the second button invokes the next button's action, so both end the
        // page in the same way.
        second->setOnClick(whileAlive(next, [](UIButton& button) { button.invokeAction(); }));
    } else {
        second->setOnClick([url = attrs.next_bt2_url] { openWebPage(url); });
    }
    UIDialog::addDialogBottomControl(dialog, second, kSecondButtonGap);
}

// `edge` is 0 for the left and 1 for the right.
void hangOnEdge(const Ref<UISprite>& dialog, const Ref<UISprite>& sprite, double edge, Point shift = {}) {
    // The sprite is aligned to the dialog at half its height first, and only then put under the
    // background, if the dialog has one.
    dialog->moveChildAlignedA(sprite, {edge, 0.5, shift.x, shift.y, 0, 0});
    if (const Ref<UISprite> background = UIDialog::parts(dialog).dialog_bg) background->addChild(sprite);
}

void addSidePicture(const Ref<UISprite>& dialog, const std::string& address, double edge) {
    if (address.empty()) return;
    // The central pivot lets the flip for the right side mirror the picture where it stands. With
    // a pivot on its edge, the picture would swing over to the other side of that edge.
    const Ref<UISprite> picture = loadedPicture(address, {.pivot_pos = Point(0.5, 0.5)});
    hangOnEdge(dialog, picture, edge, zunAssetMan::assetNameExtractShift(address));
    if (edge > 0) picture->setScaleX(-1);
}

void decorate(const Ref<UISprite>& dialog, const PageRecord& attrs, const TutorialOptions& options) {
    if (!attrs.title.empty()) UIDialog::addDialogBgTitle(dialog, attrs.title);
    addSidePicture(dialog, attrs.leftimg, 0);
    addSidePicture(dialog, attrs.rightimg, 1);
    for (const std::string& blocks : options.ui_decor) {
        UIHtmlLabel::flattenHtmlInlines(blocks, Rect(0, 0, dialog->ww(), dialog->hh()),
                                        *UIDialog::getDialogFg(dialog), options.label);
    }
    hangOnEdge(dialog, options.leftUISprite, 0);
    hangOnEdge(dialog, options.leftUISprite2, 0);
}

void addStatHit(TutorialPage& page, std::string tag, int page_number) {
    if (tag.empty()) return;
    // The tag "intro" becomes "intro:2" on the second page, while a text without page elements has
    // number 0 and keeps plain "intro".
    if (page_number > 0) tag += fmt::format(":{}", page_number);
    // The hit is sent on showing, so a page that is removed while still waiting is not counted.
    page.on_show.push_back([tag] {
        zunMixins::STAT_HIT({.abtest = "tutor/" + tag, .zzz_page = zunConfigs::GA_PATHS.TUTOR + tag});
    });
}

}  // namespace

PageRef buildPage(const PageSource& source, const TutorialOptions& options) {
    const PageRef page = std::make_shared<TutorialPage>();
    PageRecord& attrs = page->page_attrs = readPageRecord(source.attributes, options);
    const auto& styles = tutorialSettings().visual_styles;
    // An unknown style name leaves the style empty, and the page is then built as a stock dialog.
    if (const auto found = styles.find(attrs.style); found != styles.end()) page->style = found->second;

    const bool waits_for_control = !attrs.closeWith.empty();
    const bool is_typed = waits_for_control || page->style.teletype;
    LabelOptions format = options.label;
    // Typed text is aligned left because a centred line would shift with every letter that
    // arrives.
    format.align = is_typed ? TextAlign::Left : TextAlign::Center;
    const Ref<UIHtmlLabel> text =
        UIHtmlLabel::create(source.text, dialogSettings().def_ww - kTextMargin, format);

    const Ref<UISprite> layer = pagesLayer();
    ContentList parts = listParts(attrs, text, options);
    const Ref<UISprite> dialog =
        page->style.construct
            ? page->style.construct(parts, attrs, layer)
            : UIDialog::constructOkDialog(parts, attrs.bg_style, {.label_cancel = attrs.next_bt});
    addButtons(dialog, attrs, options);
    decorate(dialog, attrs, options);
    // The dialog joins the layer hidden, because another page may be showing there; the chain
    // makes it visible in its turn.
    dialog->setVisible(false);
    layer->addChildAlignedA(dialog, attrs.fracpos);

    // This must come before the closing control and the arrow are added, since both tie their
    // actions to the sprite found here.
    page->sprite = dialog;
    addStatHit(*page, options.stat_hit_base, source.number);
    addClosingControl(*page);
    addPageArrow(*page);
    // A page that waits for a control gets no guard on its next button. The tap on the control
    // closes the page through that very button, and the guard would refuse it.
    if (is_typed) typeOut(dialog, text, !waits_for_control);
    return page;
}

}  // namespace apsis
