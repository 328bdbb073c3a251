// The blocks that show one catalogue item: its price, icon, slot, or the contents of its bundle.

#include <cmath>

#include "game/widgets/artk_icon.h"
#include "game/widgets/blocks/block_tag.h"
#include "game/widgets/html_traits.h"
#include "ui/feature_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {

namespace {

// Turns the tags of single items into sprites. The blocks read their attributes through BlockTag,
// resolve the "artk" reference through TArtikul and leave most of the drawing to ArtkIcon; they
// keep nothing between calls. They differ when the item is unknown: the price gives null, the icon
// an empty sprite, and the slot still draws its background and any title from the tag.
constexpr int kMostLootIcons = 10;
constexpr double kTitleMargin = 20;
constexpr double kPriceDrop = 50;

void addHintIfAsked(const Ref<UISprite>& block, const TArtikul& artk, const BlockTag& tag) {
    if (tag.text("artk_hint") == "1") UIHinting::addOnTapHint(block, ArtkIcon::hintText(artk));
}

}  // namespace

Ref<UISprite> UIHtmlTraits::ARTK_PRICE(const std::string& tag, const LabelOptions&) {
    const BlockTag attrs(tag);
    const ParsedIdd item = TArtikul::parseIdd(attrs.itemReference());
    if (!item.artikul) return nullptr;
    // An item without a profile gets an empty one, so the code below needs no further test for it.
    const PriceProfile profile = item.profile.value_or(PriceProfile());
    if (attrs.integer("hide_zero") == 1 && profile.isFree()) return nullptr;
    // Never below 1: "0.5" becomes 1. A text that is no number arrives as NaN, which fmax ignores
    // in favour of the 1, where std::max in this order would keep it.
    const double mul = std::fmax(attrs.number("mul", 1), 1);

    // An item that stands for a currency counts itself, unless the reference quotes one of its prices: the
    // sale of a spare part brings coins, not a part.
    const bool quotes_price = !item.profile_id.empty() && !profile.isFree();
    const auto& substitutes = featureLooks().UIHtmlTraits.artk_price_subst;
    if (const auto found = substitutes.find(item.artikul_id); found != substitutes.end() && !quotes_price) {
        // Shows the count of the reference and not a price: a count of 3 with mul 2 reads 6.
        return UIHinting::constructSkillIcon(found->second, numberToText(item.count * mul),
                                             {.color = attrs.style("color"), .size = attrs.style("size")});
    }
    return ArtkIcon::constructArtkPrice(
        profile, {.color = attrs.style("color"), .mul = mul, .size = attrs.style("size")});
}

Ref<UISprite> UIHtmlTraits::ARTK_ICON(const std::string& tag, const LabelOptions&) {
    const BlockTag attrs(tag);
    const TArtikul* artk = TArtikul::getArtikulById(TArtikul::splitIdd(attrs.itemReference()).object_id);
    // Only the id of the reference matters here; its other parts are ignored.
    if (!artk) return UISprite::create();
    const Ref<UISprite> icon = ArtkIcon::constructArtkImage(*artk);
    addHintIfAsked(icon, *artk, attrs);
    return icon;
}

Ref<UISprite> UIHtmlTraits::ARTK_SLOT(const std::string& tag, const LabelOptions&) {
    const BlockTag attrs(tag);
    const Ref<UISprite> slot = UISprite::create();
    // "0" is also what a tag without "artk" yields, so such a slot stays empty, without even a
    // background.
    if (attrs.itemReference() == "0") return slot;
    const ItemReference reference = TArtikul::splitIdd(attrs.itemReference());
    const TArtikul* artk = TArtikul::getArtikulById(reference.object_id);
    const Ref<UISprite> icon = artk ? ArtkIcon::constructArtkImage(*artk) : nullptr;

    // The default configuration must have this picture and the title offset below set, as both are
    // dereferenced directly.
    const Ref<UISprite> background =
        UISprite::wrapAround(attrs.text("bg", *ArtkIcon::config_default.iconbase_refpic_norm));
    // Frozen, so that a part which sticks out does not move the centre for the next.
    if (const Ref<UISprite> base = background ? background : icon)
        slot->freezeDimensions(base->ww(), base->hh());
    slot->addChild(background);
    if (artk) {
        slot->addChildAligned(icon);
        icon->setTouchable(true);
        addHintIfAsked(slot, *artk, attrs);
    }

    // Falls back to the item's own title; with neither, no label is made.
    if (const std::string title = attrs.text("title", artk ? artk->title : ""); !title.empty()) {
        const Point offset = *ArtkIcon::config_default.icontitle_offset;
        slot->addChildAligned(
            UIHtmlLabel::create(title, slot->ww() - kTitleMargin, {.color = "def", .size = "small"}), 0.5,
            0.5, offset.x, offset.y);
    }
    if (artk) {
        slot->addChildAligned(
            ArtkIcon::constructArtkPrice(artk->getProfile(reference.profile_id), {.hide_if_zero = true}), 0.5,
            0.5, 0, kPriceDrop);
    }
    // Added last, so that it lies over the icon, title and price.
    if (const std::string topper = attrs.text("topper"); !topper.empty()) {
        slot->addChildAligned(UISprite::wrapAround(topper));
    }
    return slot;
}

Ref<UISprite> UIHtmlTraits::ARTK_LOOT(const std::string& tag, const LabelOptions&) {
    const ParsedIdd bundle = TArtikul::parseIdd(BlockTag(tag).itemReference());
    // The order of the tests matters, as the second one reads through bundle.profile.
    if (!bundle.isTappable() || bundle.profile->record["batch"].empty()) return nullptr;
    std::vector<ArtkIconEntry> contents;
    for (const Value& reference : bundle.profile->record["batch"].items()) {
        const ParsedIdd item = TArtikul::parseIdd(reference.toText());
        // A reference to an unknown item leaves a null here, which constructArtkIcons drops when
        // it sorts the list.
        contents.push_back({.artk = item.artikul, .count = item.count});
    }
    return ArtkIcon::constructArtkIcons(contents, {.max_visible = kMostLootIcons});
}

}  // namespace apsis
