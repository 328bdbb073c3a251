// The skin's inline blocks.

#include <fmt/format.h>

#include "anim/basic_anims.h"
#include "base/text.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "ui/hinting.h"
#include "ui/hooks.h"
#include "ui/html_label.h"
#include "ui/skin.h"

namespace apsis {

namespace {

constexpr int kDecorWidth = 400;
constexpr int kDecorHeight = 150;
constexpr int kSkillsWidth = 200;
constexpr double kMedalDrop = 6;

// An unknown type gives null, which ANIM_BLOCK passes on to its caller.
Ref<UISprite> decorOf(std::string_view type) {
    if (type == "labirint") return uiHooks().initAbstra6(kDecorWidth, kDecorHeight);
    if (type == "sinusoid") return uiHooks().initAbstra7(kDecorWidth, kDecorHeight, 0);
    if (type == "zmeika") return uiHooks().initAbstra5(kDecorWidth, kDecorHeight);
    if (type == "burning_star") return uiHooks().initAbstra11(1);
    if (type == "burning_dot") return uiHooks().initAbstra11(0);
    return nullptr;
}

Ref<UISprite> pictureBlock(const std::string& address) {
    const Ref<UISprite> picture = UISprite::create();
    picture->loadImage(address, {.use_natloader = true});
    const Ref<UISprite> block = UISprite::wrapAroundSprite(picture);
    // The block is fixed at the picture's size, so a medal or caption added later is placed
    // against the picture and does not widen the block.
    block->freezeDimensions(picture->ww(), picture->hh());
    return block;
}

void addBigText(UISprite& block, const std::string& text) {
    const Ref<UISprite> label =
        UIHtmlLabel::create(text, block.ww(), {.color = "def", .shadow = 2, .size = 30});
    // The label gets a wrapper so that two motions can run at once: the wrapper pops out while the
    // label inside it bobs up and down.
    const Ref<UISprite> caption = UISprite::wrapAroundSprite(label, 0, 0, 0.5, 0.5);
    block.addChildAligned(caption, 0.5, 0.5, 0, 0, 0, 0);
    BasicAnims::showByPopOut(caption, 0, 0, {.delay = 0.5, .fade_in = 1});
    BasicAnims::decorateWithUpDown(label, 1, 0, -3);
}

// One part yields one extra, and a medal is looked for first. A part with neither marker is
// ignored.
void addExtra(UISprite& block, const std::string& part) {
    if (contains(part, "medal[[")) {
        block.addChildAligned(UISprite::wrapAround(zunStringUtil::between(part, "medal[[", "]]")), 0.5, 0.5,
                              0, kMedalDrop);
    } else if (contains(part, "bigtext[[")) {
        addBigText(block, zunStringUtil::between(part, "bigtext[[", "]]"));
    }
}

TArtikul* itemOf(const std::string& tag) {
    // A tag without "artk" looks up id "0"; the callers handle a null result.
    return TArtikul::getArtikulByIdd(tagAttribute(tag, "artk", "0"));
}

// Gives the label an empty sprite where there is nothing to show, in contrast to ANIM_BLOCK, which
// may return null.
Ref<UISprite> orEmpty(const Ref<UISprite>& block) {
    return block ? block : UISprite::create();
}

}  // namespace

Ref<UISprite> ResUISkin::ANIM_BLOCK(const std::string& tag, const LabelOptions&) {
    // Without a "type" attribute the whole text is the description. "labirint|bigtext[[Hi]]"
    // splits into the type "labirint" and one extra. Since '|' separates the parts, an extra's own
    // text cannot contain it.
    const std::string description = tagAttribute(tag, "type", tag);
    const std::vector<std::string> parts =
        description.starts_with('|') ? std::vector{description} : split(description, "|");
    const std::string& type = parts.front();

    // A slash marks an address just when an extra follows; a lone "a/b" is still looked up in the
    // string table. A type that the table lacks falls through to decorOf.
    const bool type_is_address = parts.size() > 1 && contains(type, "/");
    const std::string address = type_is_address ? type : _lh("TUTORIAL.HEADERURLIMG:" + type, {}, "");
    const Ref<UISprite> block = address.empty() ? decorOf(type) : pictureBlock(address);
    for (std::size_t i = 1; block && i < parts.size(); ++i) addExtra(*block, parts[i]);
    return block;
}

Ref<UISprite> ResUISkin::SELF_CORP(const std::string&, const LabelOptions&) {
    const int corporation = GameDBv3::getUserSrvPropI(nullptr, "home_corporation", -1);
    // The stored number counts from 0 and the logos from 1, so 0 shows "corplogo1m". The default
    // of -1 means no corporation and gives an empty block.
    return orEmpty(corporation < 0 ? nullptr
                                   : UISprite::wrapAround(fmt::format("corplogo{}m", corporation + 1)));
}

Ref<UISprite> ResUISkin::USER_CAPSKILLS(const std::string& tag, const LabelOptions&) {
    TArtikul* capsule = itemOf(tag);
    return orEmpty(capsule ? uiHooks().capsuleSkillIcons(capsule, kSkillsWidth) : nullptr);
}

Ref<UISprite> ResUISkin::ARTK_VISUAL(const std::string& tag, const LabelOptions&) {
    TArtikul* item = itemOf(tag);
    const Ref<UISprite> visual = item ? uiHooks().constructKamuUI(item) : nullptr;
    // A visual exists only if the item does, so reading the item's title here needs no test of its
    // own.
    if (visual && tagAttribute(tag, "artk_hint") == "1") {
        UIHinting::addOnTapHint(visual, item->title + "\n\n" + item->description);
    }
    return orEmpty(visual);
}

}  // namespace apsis
