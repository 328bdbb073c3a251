// The item slot, and the row of icons that is made of bare slots.

#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "game/widgets/artk_icon.h"
#include "game/widgets/items/count_label.h"
#include "session/core.h"
#include "ui/button.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {

ArtkIconOptions ArtkIcon::config_default = {
    .block_strid_level = STRID_LEVELLOCK,
    .block_unblock_profile = "unblock",
    .check_requirements = true,
    .icon_offset = IconOffset{0, 10, 1},
    .iconbase_refpic_norm = "artkslot_base",
    .iconbase_refpic_zamok = "artkslot_zamok",
    .iconbutton_offset = Point(0, 80),
    .iconcount_format = SlotTextFormat{"def", "def"},
    .iconcount_offset = Point(-47, 51),
    .icondescr_format = SlotTextFormat{"def", "small"},
    .icondescr_offset = Point(0, 41),
    .icontitle_format = SlotTextFormat{"def", "small"},
    .icontitle_offset = Point(0, -50),
    .price_mul = 1,
    .show_bg = true,
    .show_button = "artkslot_btn",
    .show_count = 0,
    .show_descr = "",
    .show_hint = true,
    .show_price = true,
    .show_title = true,
};

namespace {

using Options = ArtkIconOptions;

constexpr double kPriceTextShare = 0.9;  // Of the icon's width.

Point iconSize() {
    const auto& size = zunConfigs::MODULES.zunAssetMan.artikul_size;
    return Point(size[0], size[1]);
}

template <class... Field>
Options overDefaults(Options options, Field... fields) {
    ((options.*fields = options.*fields ? options.*fields : ArtkIcon::config_default.*fields), ...);
    return options;
}

Options completed(const Options& given) {
    return overDefaults(given, &Options::block_strid_level, &Options::block_unblock_profile,
                        &Options::check_requirements, &Options::icon_offset, &Options::iconbase_refpic_norm,
                        &Options::iconbase_refpic_zamok, &Options::iconbutton_offset,
                        &Options::iconcount_format, &Options::iconcount_offset, &Options::icondescr_format,
                        &Options::icondescr_offset, &Options::iconprice_format, &Options::iconprice_offset,
                        &Options::icontitle_format, &Options::icontitle_offset, &Options::price_mul,
                        &Options::show_bg, &Options::show_button, &Options::show_count, &Options::show_descr,
                        &Options::show_hint, &Options::show_price, &Options::show_title);
}

void addCentred(UISprite& slot, const Ref<UISprite>& part, Point offset) {
    slot.addChildAligned(part, 0.5, 0.5, offset.x, offset.y);
}

Ref<UISprite> makeBase(const Options& options) {
    Ref<UISprite> base = *options.show_bg ? UISprite::wrapAround(*options.iconbase_refpic_norm) : nullptr;
    if (base) {
        base->freezeDimensions();
    } else {
        base = UISprite::create();
        base->freezeDimensions(iconSize().x, iconSize().y);
    }
    base->isHardPinned = true;
    return base;
}

std::optional<std::string> lockReason(const TArtikul& artk, const Options& options) {
    const TUser* player = Core::getCurrentUser();
    const bool too_low = *options.check_requirements && player && player->level < artk.level_min;
    if (options.check_requirements_block_reason || !too_low) return options.check_requirements_block_reason;
    return zunI18nMan::_l(*options.block_strid_level, {{"level", artk.level_min}});
}

Ref<UISprite> makeButton(const Options& options) {
    const Ref<UIButton> button =
        UIButton::create(options.button_label, *options.show_button, options.button_format);
    button->setOnClick(options.onTap);
    button->eventBlocker = true;
    return button;
}

Ref<UISprite> makePrice(const PriceProfile& profile, const SlotTextFormat& format) {
    const bool in_crystals = profile.mreal != 0;
    const std::string key =
        fmt::format("{}:{}:{}", format.key_prefix, profile.id, in_crystals ? "MREAL" : "MGAME");
    if (!zunI18nMan::hasText(key)) {
        return ArtkIcon::constructArtkPrice(profile, {.color = format.color, .size = format.size});
    }
    const std::string text = _l(key, {{"value", std::abs(in_crystals ? profile.mreal : profile.mgame)}});
    return UIHtmlLabel::glyphLabelCreate(text, iconSize().x * kPriceTextShare,
                                         {.color = format.color, .size = format.size, .wrap = false});
}

void addCount(UISprite& slot, const Options& options) {
    const SlotTextFormat& format = *options.iconcount_format;
    const Ref<UISprite> label = createCountLabel(
        *options.show_count, {.align = TextAlign::Left, .color = format.color, .size = format.size});
    slot.addChildAligned(label, 0.5, 0.5, options.iconcount_offset->x, options.iconcount_offset->y, 0, 0.5);
}

Ref<UISprite> makeCaption(const std::string& text, const SlotTextFormat& format) {
    return UIHtmlLabel::glyphLabelCreate(
        text, iconSize().x, {.align = TextAlign::Center, .color = format.color, .size = format.size});
}

Ref<UISprite> makeRowSlot(const ArtkIconEntry& entry, const ArtkIconsOptions& row) {
    const Ref<UISprite> slot = ArtkIcon::constructArtkIcon(
        entry.artk->artikul_id, {.check_requirements = false,
                                 .hint_overloads = row.hint_overloads,
                                 .iconcount_format = SlotTextFormat{"def", "huge"},
                                 .iconcount_offset = Point(),
                                 .show_bg = false,
                                 .show_button = "",
                                 .show_count = entry.count.value_or(entry.artf ? entry.artf->count : 0),
                                 .show_hint = row.show_hint && !row.onTap,
                                 .show_price = false,
                                 .show_title = false});
    if (row.onTap)
        UIButton::addOnTap(slot, [onTap = row.onTap, entry] { onTap(entry); }, {.useHandCursor = true});
    return slot;
}

}  // namespace

Ref<UISprite> ArtkIcon::constructArtkImage(const TArtikul& artk) {
    const Point size = iconSize();
    const Ref<UISprite> image = UISprite::create();
    image->freezeDimensions(size.x, size.y);
    image->loadImage(artk.icon_url,
                     {.fit_size = FITSIZE_ALWAYS | FITSIZE_CENTERIN, .hh = size.y, .ww = size.x});
    return image;
}

std::string ArtkIcon::hintText(const TArtikul& artk) {
    return artk.title + "\n\n" + artk.description;
}

Ref<UISprite> ArtkIcon::constructArtkIcon(int artk_id, ArtkIconOptions& ovl) {
    const TArtikul* artk = TArtikul::getArtikulById(artk_id);
    if (!artk) return nullptr;
    const Options options = completed(ovl);
    std::optional<PriceProfile> profile = artk->getProfile(options.profile_id, *options.price_mul);

    const Ref<UISprite> slot = makeBase(options);
    const Ref<UISprite> icon = constructArtkImage(*artk);
    icon->setScale(options.icon_offset->scale);
    icon->setTouchable(true);  // Without a background there is nothing else to tap.
    addCentred(*slot, icon, {options.icon_offset->x, options.icon_offset->y});

    ovl.check_requirements_block_reason = lockReason(*artk, options);
    if (ovl.check_requirements_block_reason) {
        slot->addChildAligned(UISprite::wrapAround(*options.iconbase_refpic_zamok));
        if (const auto unblock = artk->getProfileRaw(*options.block_unblock_profile)) {
            profile = unblock;
            ovl.profile_id = *options.block_unblock_profile;
        }
    }

    if (!options.show_button->empty()) addCentred(*slot, makeButton(options), *options.iconbutton_offset);
    if (*options.show_price && profile) {
        addCentred(*slot, makePrice(*profile, options.iconprice_format.value_or(SlotTextFormat())),
                   options.iconprice_offset.value_or(*options.iconbutton_offset));
    }
    if (*options.show_count > 1) addCount(*slot, options);
    if (*options.show_title) {
        addCentred(*slot, makeCaption(artk->title, *options.icontitle_format), *options.icontitle_offset);
    }
    if (!options.show_descr->empty()) {
        addCentred(*slot, makeCaption(*options.show_descr, *options.icondescr_format),
                   *options.icondescr_offset);
    }
    if (*options.show_hint) {
        UIHinting::addOnTapHint(slot, options.hint_text.value_or(hintText(*artk)), options.hint_overloads,
                                options.onTap);
    }
    return slot;
}

Ref<UISprite> ArtkIcon::constructArtkIcons(std::vector<ArtkIconEntry>& dsqSelection,
                                           const ArtkIconsOptions& overload) {
    std::erase_if(dsqSelection, [](const ArtkIconEntry& entry) { return !entry.artk; });
    std::stable_sort(dsqSelection.begin(), dsqSelection.end(),
                     [](const ArtkIconEntry& a, const ArtkIconEntry& b) {
                         return less16(a.artk->sort_order, b.artk->sort_order);
                     });

    const Ref<UISprite> row = UISprite::create();
    const int count = static_cast<int>(dsqSelection.size());
    const bool crowded = overload.max_ww && count > 0 && count * overload.item_ww > *overload.max_ww;
    const int step = crowded ? *overload.max_ww / count : overload.item_ww;
    // Backwards, so that each icon overlaps the one after it.
    for (int index = count - 1; index >= 0; --index) {
        const Ref<UISprite> slot = makeRowSlot(dsqSelection[index], overload);
        if (!slot) continue;
        slot->setPosition(overload.vertical_mode ? Point(0, index * step) : Point(index * step, 0));
        slot->setVisible(index < overload.max_visible.value_or(count));
        row->addChild(slot);
        if (overload.out_icons_list) overload.out_icons_list->push_back(slot);
    }
    return row;
}

std::vector<ArtkIconEntry> ArtkIcon::entriesOf(const std::vector<ItemSlot>& slots) {
    std::vector<ArtkIconEntry> entries;
    for (const ItemSlot& slot : slots) entries.push_back({slot.artk, slot.artf});
    return entries;
}

}  // namespace apsis
