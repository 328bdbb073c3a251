// The row of a reward: money, experience, items and spare parts, each in a slot of its own.

#include "anim/basic_anims.h"
#include "base/text.h"
#include "core/i18n.h"
#include "game/widgets/artk_icon.h"
#include "game/widgets/blocks/block_tag.h"
#include "game/widgets/html_traits.h"
#include "game/widgets/items/count_label.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/taps.h"

namespace apsis {

namespace {

// Builds the row in two passes. PrizeList reads the tag and collects the prizes in the order in
// which they will stand; ARTK_PRIZE then puts each into a slot through makeSlot and lays the slots
// from left to right. A Prize keeps hold of its sprite apart from the slot, so that the optional
// animation can move the contents while the backgrounds stay. Without prizes, or without a slot
// picture, the result is null.
constexpr double kIconScale = 0.5;
constexpr int kLongestDescription = 3;  // In lengths of the title; a longer one stays out of the hint.
constexpr double kWidestValue = 0.9;    // Of the slot's width.
constexpr double kSlotOverlap = 2;
constexpr double kCountInset = 23;
constexpr double kLabelPadding = -5;
constexpr double kFirstPopSeconds = 0.5;
constexpr double kPopGapSeconds = 0.25;
constexpr double kPopDrop = 5;
constexpr double kPopGrowth = 1.2;

struct Prize {
    Ref<UISprite> sprite;
    std::string hint;
    int count = 0;
    // Set for values and prices, which must fit the slot's width; item icons get their scale from
    // the tag instead.
    bool shrinks = false;
};

// The order of the calls in the constructor is the order of the slots. The tag's text must outlive
// the list, as the copied BlockTag only looks at it.
class PrizeList {
public:
    explicit PrizeList(const BlockTag& tag) : tag_(tag) {
        const ParsedIdd item = TArtikul::parseIdd(tag.itemReference());
        const PriceProfile profile = item.profile.value_or(PriceProfile());
        addValue("mreal", "money_real", tag.text("mreal", "0"));
        addValue("mgame", "money_game", tag.text("mgame", "0"));
        // Experience from the tag and from the profile share one slot: 10 and 5 show as 15.
        addValue("exp", "skill_exp", std::to_string(toInt(tag.integer("exp") + profile.mexp.value_or(0))));
        // Experience is barred here because the line above has already counted it. The profiles
        // from "loot_price" are not in that sum, so they may show theirs.
        addPrice(profile, false);
        for (const Value& reference : profile.record["batch"].items()) addIcon(reference.toText());
        for (const std::string& reference : split(tag.text("loot_price"), ",")) {
            addPrice(TArtikul::parseIdd(reference).profile.value_or(PriceProfile()), true);
        }
        for (const std::string& reference : split(tag.text("loot"), ",")) addIcon(reference);
        addValue("parts", "skill_part", tag.text("parts", "0"));
    }

    std::vector<Prize> prizes;

private:
    void addValue(const std::string& kind, std::string_view picture, const std::string& value) {
        // Compares text, so only an exact "0" is dropped. The attribute is searched for the kind's
        // name: allow_zero="mgame,exp" keeps both of these at zero.
        if (value == "0" && !contains(tag_.text("allow_zero"), kind)) return;
        const std::string hint_id = tag_.text("hint_id");
        prizes.push_back({.sprite = UIHinting::constructSkillIcon(picture, value),
                          .hint = hint_id.empty() ? "" : _l(hint_id + ":" + kind, {}, ""),
                          .shrinks = true});
    }

    void addPrice(const PriceProfile& profile, bool allow_mexp) {
        if (profile.isFree()) return;
        prizes.push_back(
            {.sprite = ArtkIcon::constructArtkPrice(profile, {.allow_mexp = allow_mexp, .size = "def"}),
             .shrinks = true});
    }

    void addIcon(const std::string& reference) {
        const ParsedIdd item = TArtikul::parseIdd(reference);
        if (!item.artikul) return;
        const TArtikul& artk = *item.artikul;
        const Ref<UISprite> icon = ArtkIcon::constructArtkImage(artk);
        if (!artk.hasFlag("cl_smallicon")) icon->setScale(tag_.number("slot_scale", kIconScale));
        // For a title of length 8 the description must stay below 24; at 24 the hint is the title
        // alone.
        const bool is_brief = length16(artk.description) < kLongestDescription * length16(artk.title);
        prizes.push_back({.sprite = icon,
                          .hint = is_brief ? ArtkIcon::hintText(artk) : artk.title,
                          .count = item.count > 1 ? item.count : 0});
    }

    BlockTag tag_;
};

Ref<UISprite> smallLabel(const std::string& text) {
    return UIHtmlLabel::glyphLabelCreate(text, kLabelPadding, {.size = "small", .wrap = false});
}

Ref<UISprite> makeSlot(const Prize& prize, const std::string& background) {
    Ref<UISprite> slot = UISprite::wrapAround(background);
    if (!slot) return nullptr;
    // Frozen before anything is added, so that large contents change neither the room computed
    // next nor the step between slots.
    slot->freezeDimensions();
    const double room = slot->ww() * kWidestValue;
    // A slot 100 wide leaves room for 90, so a sprite of 120 is scaled to 0.75. This replaces the
    // scale, so it counts on a sprite that has none yet.
    if (prize.shrinks && prize.sprite->ww() > room) prize.sprite->setScale(room / prize.sprite->ww());
    slot->addChildAligned(prize.sprite);
    if (prize.count > 0) {
        slot->addChildAligned(createCountLabel(prize.count, {.size = "small"}), 1, 0.5, -kCountInset, 0, 1,
                              0.5);
    }
    if (!prize.hint.empty())
        UIHinting::addOnTapHint(slot, prize.hint, {.modalityAware = false, .useHandCursor = true});
    return slot;
}

}  // namespace

Ref<UISprite> UIHtmlTraits::ARTK_PRIZE(const std::string& tag, const LabelOptions&) {
    zunMixins::WARN("ARTK_PRIZE tag=" + tag);
    const BlockTag attrs(tag);
    const std::vector<Prize> prizes = PrizeList(attrs).prizes;
    if (prizes.empty()) return nullptr;

    const Ref<UISprite> row = UISprite::create();
    for (const Prize& prize : prizes) {
        const Ref<UISprite> slot = makeSlot(prize, attrs.text("slot_bg", config_default.prizelist_slot));
        if (!slot) return nullptr;
        // The number of slots already in the row gives the place: at a width of 60 they start at
        // 0, 58 and 116.
        slot->setX(row->numChildren() * (slot->ww() - kSlotOverlap));
        row->addChild(slot);
    }
    // Fixes the size before the title, which stands above the top edge, is added.
    row->freezeDimensions();

    if (attrs.text("animate") == "1") {
        double delay = kFirstPopSeconds;
        for (const Prize& prize : prizes) {
            // The pops start after 0.5, 0.75, 1 seconds and so on. Their size builds on the scale
            // that the sprite already has, so an icon at 0.5 pops to 0.6; this has to come after
            // makeSlot has fitted the sprites.
            BasicAnims::showByPopOut(
                prize.sprite, 0, kPopDrop,
                {.delay = delay, .fade_in = 1, .size = kPopGrowth * prize.sprite->scaleX(), .time = 0.2});
            delay += kPopGapSeconds;
        }
    }
    if (const std::string title = attrs.text("title"); !title.empty()) {
        // Centred, with its lower edge on the row's upper one.
        row->addChildAligned(smallLabel(title), 0.5, 0, 0, 0, 0.5, 1);
    }
    row->setTouchable(true);
    Taps::makeTouchableOnStage(row);
    return row;
}

}  // namespace apsis
