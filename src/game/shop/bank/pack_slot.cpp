/*
 * Builds the tappable card of a bank pack and resolves its texts for the current host. The amounts
 * in the pack decide the currency, which in turn selects the label keys, the picture and the name.
 * A copy of the pack with added macros feeds the texts, while the finished labels go into the pack
 * itself and from there onto the price button.
 */
#include "game/shop/bank/pack_slot.h"

#include "game/shop/dialog/looks.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// The first three are key prefixes for hostText, hence the closing colon; the name is a complete
// key.
struct Currency {
    const char* label;
    const char* short_label;
    const char* bonus_line;
    const char* picture;
    const char* name;
};

constexpr Currency kCrystals = {"LABEL.BANK.OPT_REAL:", "LABEL.BANK.OPT_REAL_HU:", "LABEL.BANK.OPT_REAL_BNS:",
                                "money_real", "LABEL.MONEY_REAL"};
constexpr Currency kCoins = {"LABEL.BANK.OPT_GAME:", "LABEL.BANK.OPT_GAME_HU:", "LABEL.BANK.OPT_GAME_BNS:",
                             "money_game", "LABEL.MONEY_GAME"};

// Two of these and their gaps fill the bank's list.
constexpr Point kSlotSize = {235, 240};
// From the top down: the pack's picture, the price and the currency's name, by their centres.
constexpr Placement kPicturePlace = {0.5, 0, 0, 96};
constexpr Placement kPricePlace = {0.5, 0, 0, 188};
constexpr Placement kCurrencyPlace = {0.5, 0, 0, 220};
// The bonus line begins near the card's top left corner.
constexpr Placement kBonusLinePlace = {0, 0, 36, 24, 0, 0.5};
// Wider than the card, and the line is created without wrapping, so a long bonus text can run past
// the right edge.
constexpr double kBonusLineWidth = 280;

// The currency's sign stands left of the price, which makes room for it.
constexpr double kPriceLabelShift = 10;
constexpr Placement kCurrencySignPlace = {0, 0.5, 22};

// Works on a shallow copy, so the macros do not appear in the caller's pack. The item reference is
// always set as text, which lets the bonus check below read it without a test for absence.
Value macroParameters(const Value& pack, int crystals, int coins) {
    const Value params = pack.shallowCopy();
    params.set("out_value_real", crystals);
    params.set("out_value_real_full", crystals);
    params.set("out_value_game", coins);
    params.set("out_value_game_full", coins);
    params.set("out_artk", pack["out_artk"].textOr());
    return params;
}

Ref<UIButton> priceButton(const std::string& label, const Currency& currency, std::function<void()> onTap) {
    const auto button =
        UIButton::create(label, "deftab_200", {.label_xoff = kPriceLabelShift, .onOk = std::move(onTap)});
    button->freezeDimensions();
    button->addChildAlignedA(UISprite::wrapAround(currency.picture), kCurrencySignPlace);
    return button;
}

}  // namespace

// With a host id of 7, the prefix "LABEL.BANK.OPT_REAL:" becomes the key "LABEL.BANK.OPT_REAL:7".
std::string hostText(std::string_view key_prefix, const TextParams& params) {
    return _lh(std::string(key_prefix) + zunMixins::HOST->hostConfig()["host_id"].textOr(), params);
}

Ref<UISprite> constructPackSlot(const Value& pack, std::string_view icon,
                                const std::function<void()>& onTap) {
    const int crystals = pack["out_value_real"].toInt();
    const int coins = pack["out_value_game"].toInt();
    if (crystals == 0 && coins == 0) return nullptr;

    // Crystals take precedence: a pack of 50 crystals and 200 coins gets the crystal labels and
    // picture, though both amounts reach the texts.
    const Currency& currency = crystals > 0 ? kCrystals : kCoins;
    const Value params = macroParameters(pack, crystals, coins);
    // These two writes reach the caller's pack, and the price button below reads its label back
    // from there.
    pack.set("text", hostText(currency.label, params));
    pack.set("text_sh", hostText(currency.short_label, params));

    const auto slot = UISprite::create();
    slot->name = "bank_pack" + pack["bank_srvid"].textOr();
    slot->freezeDimensions(kSlotSize.x, kSlotSize.y);
    slot->addChildAligned(UIDialogUtil::constructBackgroundByStyle(shop_looks::kCardBackground), 0.5, 0, 0, 0,
                          0.5, 0);
    slot->addChildAlignedA(UISprite::wrapAround(icon), kPicturePlace);
    slot->addChildAlignedA(priceButton(pack["text"].text(), currency, onTap), kPricePlace);
    slot->addChildAlignedA(UIHtmlLabel::glyphLabelCreate(_l(currency.name), kSlotSize.x, {.size = "small"}),
                           kCurrencyPlace);

    const std::string bonus = hostText(currency.bonus_line, params);
    // A host without a bonus text shows no line. Otherwise the pack must either ask for one by its
    // flag or contain an item.
    if (!bonus.empty() && (pack["show_asbonus"].numberOr(0) != 0 || !params["out_artk"].text().empty())) {
        slot->addChildAlignedA(
            UIHtmlLabel::create(bonus, kBonusLineWidth, {.align = TextAlign::Left, .wrap = false}),
            kBonusLinePlace);
    }
    // The whole card reacts like its price button, with the same handler.
    UIButton::addOnTap(slot, onTap, {.useHandCursor = true});
    return slot;
}

}  // namespace apsis
