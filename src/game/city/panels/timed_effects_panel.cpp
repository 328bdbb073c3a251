/*
 * Keeps a grid of icons with countdowns in step with the player's timed effects. `refresh`
 * collects two records under the same names, the item reference and the seconds left, and
 * `followTournament` may add the ticket to both. It then drops the cells whose effect has ended,
 * adds cells for new names and has `layOut` place them all and write their times. The countdown
 * moves only when `refresh` is called, as nothing here runs a timer.
 */
#include "game/city/panels/timed_effects_panel.h"

#include <algorithm>

#include "anim/basic_anims.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/city/screen/support.h"
#include "game/quests/game_totz.h"
#include "game/social/game_sharing.h"
#include "game/widgets/artk_icon.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr char kTicket[] = "totz";
constexpr int kAnnouncementLeadSec = 600;
constexpr int kColumns = 6;
constexpr Point kStep = {50, 53};
constexpr double kIconScale = 0.5;
constexpr double kIconY = 50;
constexpr double kLabelWidth = 80;
constexpr double kLabelY = 73;

// The once-per-process test stands first, so the elapsed-time check is not consulted again on
// later refreshes.
void announceTournament() {
    if (firstTimeInProcess("__TOTBWARNED") &&
        zunTimeUtil::spanCheckElapsedSecSO("totzann", GameDBv3::TIMEOUT_HR2SEC))
        GameSharing::queueInfoPage(_lh("INFOPAGE.TOTALIZATORBOJ"));
}

// An entrant's ticket counts down like an effect; everybody else is told of the start when it is near.
void followTournament(const TUser& user, const Value& effects, const Value& seconds_left) {
    const int until_start = GameTotz::totz_next_ts - GameDBv3::getUserServerTs(&user);
    // The label of a start gone by would name the past on the map's button until the pool is read again.
    if (until_start <= 0) GameTotz::totz_next_lbl.clear();
    // A start that is due this very second counts as gone by.
    if (GameTotz::last_entr_mreal_immediate.empty() || until_start <= 0) return;

    GameTotz::totz_next_lbl = ArtkIcon::getRashodnikAbsSpanHint(until_start);
    if (GameTotz::totz_isPlayer > 0) {
        effects.set(kTicket, GameTotz::last_entr_mreal_immediate);
        seconds_left.set(kTicket, until_start);
    }
    if (GameTotz::totz_isPlayer == 0 && GameTotz::totz_isViewer == 0 && until_start < kAnnouncementLeadSec)
        announceTournament();
}

}  // namespace

void TimedEffectsPanel::refresh(const TUser& user) {
    // Goes into the next call empty and comes back with the seconds left for each effect.
    const Value seconds_left = Value::record();
    const Value effects = GameDBv3::getUserTimedEffects(&user, seconds_left);
    // The extra weapon's effect is shown only while the player has an item of the "weap" kind.
    if (!user.getArtfByArtkUniqness("weap")) effects.erase(ConstantsZQ::ABILS_DOPWEAP);
    followTournament(user, effects, seconds_left);

    // This loop only removes sprites from the display. The entries go afterwards in one sweep,
    // since erasing here would invalidate the running iteration.
    for (const Entry& entry : cur_panel_) {
        if (!effects.has(entry.name)) unchild(entry.spr);
    }
    std::erase_if(cur_panel_, [](const Entry& entry) { return entry.spr->isDisposed(); });

    for (const Value::Entry& effect : effects.entries()) {
        const auto is_this = [&effect](const Entry& entry) { return entry.name == effect.first; };
        // A name that already has a cell keeps it, icon included; only its place and time are
        // renewed.
        if (std::none_of(cur_panel_.begin(), cur_panel_.end(), is_this))
            addEntry(effect.first, effect.second.textOr());
    }
    layOut(seconds_left);
    // Set last, so that the cells of the first filling appear in place and only later ones fly in.
    firstInited_ = true;
}

// A reference that names no known item still gets a cell, with the countdown but no icon.
void TimedEffectsPanel::addEntry(const std::string& name, const std::string& item_reference) {
    const auto& size = zunConfigs::MODULES.zunAssetMan.artikul_size;
    const Ref<UISprite> content = UISprite::create();
    // The size is fixed before the children are aligned, so that a cell without an icon is laid
    // out like the others.
    content->freezeDimensions(size[0], size[1]);

    if (const TArtikul* item = TArtikul::parseIdd(item_reference).artikul) {
        const Ref<UISprite> icon = ArtkIcon::constructArtkImage(*item);
        icon->setScale(kIconScale);
        content->addChildAligned(icon, 0.5, 0, 0, kIconY);
        UIHinting::addOnTapHint(icon, ArtkIcon::hintText(*item));
    }
    const Ref<UISprite> label =
        UIHtmlLabel::glyphLabelCreate("...", kLabelWidth, {.color = "def", .size = "small"});
    content->addChildAligned(label, 0.5, 0, 0, kLabelY);

    // The content flies in within its cell, which every refresh may move.
    const Ref<UISprite> cell = UISprite::wrapAroundSprite(content);
    addChild(cell);
    if (firstInited_) BasicAnims::showByFlyFromXY(content, {.x_from = -100});
    cur_panel_.push_back({name, cell, label});
}

void TimedEffectsPanel::layOut(const Value& seconds_left) {
    const std::string day = _l("LABEL.DAY_SHORT");
    const std::string hour = _l("LABEL.HOUR_SHORT");
    int place = 0;
    // Runs backwards, so the newest entry takes place 0 and older ones shift along. Place 7 is
    // column 1 of row 1, at (50, 53).
    for (auto entry = cur_panel_.rbegin(); entry != cur_panel_.rend(); ++entry, ++place) {
        const int row = place / kColumns;
        entry->spr->setPosition(place % kColumns * kStep.x, row * kStep.y);
        // An effect without a known time shows as 0.
        const double seconds = seconds_left[entry->name].numberOr(0);
        UIHtmlLabel::glyphLabelUpdate(entry->lbl,
                                      zunTimeUtil::formatTimeSpanAuto(seconds, day, hour, "", ""));
    }
}

}  // namespace apsis
