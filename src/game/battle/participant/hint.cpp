// What a tap on a participant explains: an item's worth, or a player's name, level and skills.
#include "core/configs.h"
#include "core/i18n.h"
#include "data/artikul.h"
#include "game/battle/battle_definition.h"
#include "game/battle/battle_item_player.h"
#include "game/battle/main_battle.h"
#include "game/battle/participant/capsule_look.h"
#include "game/widgets/artk_icon.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

constexpr double kHintSkillsWidth = 160;
constexpr double kHintGap = 10;

// An item without a known bonus gives an empty list, which showHint takes as nothing to show.
ContentList itemHint(const Value& record) {
    const ParsedIdd bonus = TArtikul::parseIdd(record["bonus_item"].textOr());
    if (!bonus.artikul) return {};
    return {bonus.artikul->title + "\n\n" + bonus.artikul->description, kHintGap,
            ArtkIcon::constructArtkPrice(bonus.profile, {.hide_if_zero = true})};
}

ContentList playerHint(const BattleItemPlayer& player) {
    std::string text = "\n" + player.title_str;
    // A level of 0 or less gets no line of its own.
    if (const int level = zunNumberUtil::str2int(cardValue(player.getPhysObj(), "lvl")); level > 0)
        text += "\n" + _l("LABEL.CHAT_USERD", {{"level", level}});
    return {text + "\n\n", kHintGap,
            BattleItemPlayer::getCapsuleSkills(player.player_artk, player.abilities(), kHintSkillsWidth)};
}

}  // namespace

void BattleItemPlayer::showHint() {
    const Ref<UISprite>& body = look().player_bg_img;
    // While combat_sturn is 0, only the own participant answers a tap. A body picture is needed as
    // well, since the hint is attached to it.
    if (!inPlay() || !body || (field().combat_sturn == 0 && !isOwn())) return;
    const ContentList content = isFieldItem() ? itemHint(player_defn) : playerHint(*this);
    if (content.empty()) return;

    HintOptions options;
    // The place as a share of the stage's width picks the side with more room. On a stage 1000
    // wide, x = 200 gives 0.2 and a hint to the right, and x = 800 gives 0.8 and one to the left.
    // Between 0.25 and 0.75 the default alignment stays.
    const double across = localToGlobal().x / zunConfigs::STAGE_W;
    if (across < 0.25) options.hint_align = UIHinting::HINT_DIR_ATRIGHT;
    if (across > 0.75) options.hint_align = UIHinting::HINT_DIR_ATLEFT;
    UIHinting::toggleHint(id(), body, content, options);
}

}  // namespace apsis
