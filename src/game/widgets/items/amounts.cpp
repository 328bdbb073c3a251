// The numbers around an item: its price, its count, the quantity counter and the texts of times.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "display/plain_images.h"
#include "game/widgets/artk_icon.h"
#include "game/widgets/items/count_label.h"
#include "ui/button.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {

namespace {

constexpr int kFastStep = 5;
constexpr double kCountPadding = -5;
constexpr Color kCountBacking = 0xC00B0F2A;

enum TimeText { kClock, kDays, kHours, kMinutes, kSeconds };
enum CounterButton { kPrevious, kNext, kPreviousFast, kNextFast };

std::string timeText(TimeText which) {
    return _(ArtkIcon::STRID_TIME[which]);
}

struct Counter {
    Value record;
    std::string field;
    UpDownCounterOptions options;

    // Gives the new text.
    std::string advance(int step) const {
        const int value =
            std::min(std::max(record[field].intOr(options.min) + step, options.min), options.max);
        record.set(field, value);
        const std::string text = options.template_id.empty() ? "%(value)/%(max)" : _(options.template_id);
        return zunI18nMan::applyTextMacros(text,
                                           {Value::record({{"value", value}, {"max", options.max}}), record});
    }
};

}  // namespace

Ref<UISprite> createCountLabel(int count, LabelOptions format) {
    format.wrap = false;
    const Ref<UISprite> label =
        UIHtmlLabel::glyphLabelCreate(fmt::format("x{}", count), kCountPadding, format);
    PlainImages::markSpriteColored(label, kCountBacking);
    return label;
}

Ref<UISprite> ArtkIcon::constructArtkPrice(const std::optional<PriceProfile>& profile,
                                           const ArtkPriceOptions& overloads) {
    if (!profile) return nullptr;
    const double experience = overloads.allow_mexp ? profile->mexp.value_or(0) : 0;
    const auto [picture, amount] = experience != 0       ? std::pair("skill_exp", experience)
                                   : profile->mreal != 0 ? std::pair("money_real", profile->mreal)
                                                         : std::pair("money_game", profile->mgame);
    const int value = toInt(std::abs(overloads.mul * amount));
    const Ref<UISprite> price = UIHinting::constructSkillIcon(picture, std::to_string(value),
                                                              {.color = overloads.color,
                                                               .icon_hh = overloads.icon_hh,
                                                               .icon_scale = overloads.icon_scale,
                                                               .label_xoff = overloads.label_xoff,
                                                               .size = overloads.size});
    price->setVisible(value != 0 || !overloads.hide_if_zero);
    return price;
}

Ref<UISprite> ArtkIcon::constructUpDown(const Value& reper_obj, const std::string& reper_object_field,
                                        const UpDownCounterOptions& overloads) {
    const Counter counter = {reper_obj, reper_object_field, overloads};
    const Ref<UIHtmlLabel> label =
        UIHtmlLabel::create(counter.advance(0), overloads.text_ww, {.size = "huge"});
    const auto button = [&](CounterButton which, int step) {
        const auto advance = [counter, step](UIHtmlLabel& shown) {
            shown.update_text(counter.advance(step));
        };
        return UIButton::create({}, STYLE_DTBPREVNEXT[which], {.onOk = whileAlive(label, advance)});
    };

    const ContentList parts = {button(kPreviousFast, -kFastStep), button(kPrevious, -1), label,
                               button(kNext, 1), button(kNextFast, kFastStep)};
    ItemLayout::centerItemsVertically(parts, 0, ItemLayout::distributeItemsHorizontally(parts).height);
    const Ref<UISprite> widget = UISprite::create();
    for (const ContentItem& part : parts) widget->addChild(part.sprite());
    return widget;
}

std::string ArtkIcon::getRashodnikAbsTsSpanHint(std::int64_t ts) {
    return zunTimeUtil::formatDateTimeFromTs(ts, timeText(kClock));
}

std::string ArtkIcon::getRashodnikAbsSpanHint(std::int64_t ts) {
    return getRashodnikAbsTsSpanHint(zunTimeUtil::getTimestampSec() + ts);
}

std::string ArtkIcon::getRashodnikSpanHint(std::int64_t ts) {
    return zunTimeUtil::formatTimeSpanAuto(ts, timeText(kDays), timeText(kHours), timeText(kMinutes),
                                           timeText(kSeconds));
}

std::string ArtkIcon::getRashodnikSpanShortHint(std::int64_t ts) {
    if (ts < zunTimeUtil::kSecondsPerMinute)
        return zunTimeUtil::formatTimeSpanShort(ts, {}, {}, {}, {}, timeText(kSeconds));
    if (ts < zunTimeUtil::kSecondsPerHour)
        return zunTimeUtil::formatTimeSpanShort(ts, {}, {}, {}, timeText(kMinutes));
    if (ts < zunTimeUtil::kSecondsPerDay)
        return zunTimeUtil::formatTimeSpanShort(ts, {}, {}, timeText(kHours));
    return zunTimeUtil::formatTimeSpanShort(ts, {}, timeText(kDays), {});
}

}  // namespace apsis
