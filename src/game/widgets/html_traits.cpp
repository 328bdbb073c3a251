// The table of the standard blocks, and those of them that have nothing to do with items.
#include "game/widgets/html_traits.h"

#include "base/text.h"
#include "game/widgets/blocks/block_tag.h"
#include "game/widgets/game_wiki.h"
#include "session/web_pages.h"
#include "ui/dialog.h"
#include "ui/html_label.h"

namespace apsis {

UIHtmlTraits::Config UIHtmlTraits::config_default;

namespace {

constexpr double kNickWidthShare = 1.5;
constexpr double kNickDrop = 30;
constexpr int kTextPadding = -5;

// What an unfilled macro leaves of an address or a key is shorter than this.
bool isGiven(std::string_view text) {
    return length16(text) > 3;
}

LoadImageOptions pictureOptions(const BlockTag& attrs) {
    const std::string flags = attrs.text("flags", "showload");
    LoadImageOptions options = {.preloader = contains(flags, "showload"),
                                .use_natloader = contains(flags, "nat")};
    if (contains(flags, "center")) options.pivot_pos = Point(0.5, 0.5);
    if (attrs.has("w")) {
        options.ww = attrs.integer("w");
        options.fit_size |= FITSIZE_BY_W;
    }
    if (attrs.has("h")) {
        options.hh = attrs.integer("h");
        options.fit_size |= FITSIZE_BY_H;
    }
    return options;
}

Ref<UISprite> noBlock(const std::string&, const LabelOptions&) {
    return nullptr;
}

}  // namespace

void UIHtmlTraits::registerFactories() {
    labelSettings().factories.insert({
        {"ARTK_PRICE", ARTK_PRICE},
        {"ARTK_ICON", ARTK_ICON},
        {"ARTK_SLOT", ARTK_SLOT},
        {"USER_PPIC", USER_PPIC},
        {"ARTK_LOOT", ARTK_LOOT},
        {"ARTK_PRIZE", ARTK_PRIZE},
        {"SHOW_WIKI", SHOW_WIKI},
        {"OPEN_URL", OPEN_URL},
        {"TEXT_BLOCK", TEXT_BLOCK},
        {"IMAGE_BLOCK", IMAGE_BLOCK},
        {"CUSTOM_BLOCK", CUSTOM_BLOCK},
        // Texts may ask for these share buttons, which the game does not offer.
        {"SHARE_FACEBOOK", noBlock},
        {"SHARE_TWITTER", noBlock},
        {"SHARE_VK", noBlock},
        {"SHARE_ODNOKL", noBlock},
    });
}

Ref<UISprite> UIHtmlTraits::USER_PPIC(const std::string& tag, const LabelOptions&) {
    const BlockTag attrs(tag);
    if (!isGiven(attrs.text("url"))) return nullptr;
    const Ref<UISprite> picture = getUserImg(attrs.text("url"), {}, contains(tag, "big"));
    if (const std::string nick = attrs.text("nick"); !nick.empty()) {
        picture->addChildAligned(
            UIHtmlLabel::create(nick, picture->ww() * kNickWidthShare, {.size = "small"}), 0.5, 0.5, 0,
            kNickDrop, 0.5, 0);
    }
    return picture;
}

Ref<UISprite> UIHtmlTraits::SHOW_WIKI(const std::string& tag, const LabelOptions&) {
    const BlockTag attrs(tag);
    return UIButton::create({}, attrs.text("refpic"),
                            {.onOk = [page_id = attrs.text("page_id")] { GameWiki::ShowWikiHelp(page_id); }});
}

Ref<UISprite> UIHtmlTraits::OPEN_URL(const std::string& tag, const LabelOptions&) {
    const BlockTag attrs(tag);
    const auto open = [url = attrs.text("url")] { openWebPage(url); };
    return UIButton::create(attrs.style("title").optionalText(), attrs.text("refpic"),
                            {.color = attrs.style("title_color"), .onOk = open});
}

Ref<UISprite> UIHtmlTraits::TEXT_BLOCK(const std::string& tag, const LabelOptions&) {
    const BlockTag attrs(tag);
    const Ref<UISprite> label =
        UIHtmlLabel::create(attrs.text("text"), attrs.integer("text_ww", kTextPadding),
                            {.align = textAlignNamed(attrs.text("text_align", "center")),
                             .color = attrs.style("text_color"),
                             .size = attrs.style("text_size"),
                             .wrap = attrs.integer("text_wrap", 1) > 0});
    const std::string background = attrs.text("bg");
    return background.empty() ? label : UIDialog::wrapControlWithBorder(label, background);
}

Ref<UISprite> UIHtmlTraits::IMAGE_BLOCK(const std::string& tag, const LabelOptions&) {
    const BlockTag attrs(tag);
    if (!isGiven(attrs.text("url"))) return nullptr;
    const Ref<UISprite> frame =
        attrs.text("border").empty() ? nullptr : UISprite::wrapAround(attrs.text("border"));
    const Ref<UISprite> picture = UISprite::create();
    picture->loadImage(attrs.text("url"),
                       frame ? LoadImageOptions{.fit_size = FITSIZE_ALWAYS | FITSIZE_CENTERIN,
                                                .hh = frame->hh(),
                                                .ww = frame->ww()}
                             : pictureOptions(attrs));

    const Ref<UISprite> block = UISprite::wrapAroundSprite(picture);
    block->addChild(frame);
    if (!frame && picture->ww() > 0 && picture->hh() > 0)
        block->freezeDimensions(picture->ww(), picture->hh());
    return block;
}

Ref<UISprite> UIHtmlTraits::CUSTOM_BLOCK(const std::string& tag, const LabelOptions& options) {
    const BlockTag attrs(tag);
    if (!isGiven(attrs.text("block_key"))) return nullptr;
    const auto found = options.sprites.find(attrs.text("block_key"));
    const Ref<UISprite> content = found == options.sprites.end() ? nullptr : found->second;
    const auto side = [&](std::string_view name, int own) {
        return attrs.integer(name) > 0 ? attrs.integer(name) : own;
    };

    const Ref<UISprite> block = UISprite::create();
    block->freezeDimensions(side("w", content ? content->ww() : 0), side("h", content ? content->hh() : 0));
    block->addChildAligned(content);
    // A text that is drawn again puts the same widget, whose buttons are live already, into a new block.
    block->setTouchable(content && content->touchable());
    return block;
}

}  // namespace apsis
