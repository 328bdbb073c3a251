/*
 * Shows two text panels beside a battle lookup: one about the game, the other about who controls
 * the sector and who won there last. Both draw on `params_`, which gains entries as more becomes
 * known. The control panel is first built from cached data and is rewritten when the winners'
 * ladder answers.
 */
#include "game/city/lookup/lookup_briefing.h"

#include "core/i18n.h"
#include "core/string_util.h"
#include "game/city/battle_lookup.h"
#include "game/city/locations.h"
#include "session/core.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr double kPanelX = 340;
constexpr double kPanelAlpha = 0.8;
constexpr double kTextWidth = 200;

}  // namespace

// Members are initialised in the order of their declaration, so `params_` must be declared ahead
// of the two texts, and those ahead of the panels. The game panel stays empty until `showGameInfo`
// is called.
LookupBriefing::LookupBriefing(const TArtikul& capsule, const std::string& queue, int location)
    : params_(
          Value::record({{"queue", queue}, {"capsid", capsule.artikul_id}, {"capstitle", capsule.title}})),
      short_text_(_l("LABEL.STARTBOJ_CTRLINFO_SHORT", params_)),
      sector_text_(describeSector(location)),
      game_info_(addPanel("", kPanelX)),
      control_info_(addPanel(sector_text_ + short_text_, -kPanelX)) {
    // The cached ladder is dropped first, since it may still name the winner of an earlier battle.
    // The answer is ignored if this object is gone by then.
    Core::cacheLadder(winnersLadder(queue), nullptr);
    Core::getLadder(winnersLadder(queue), whileAlive(this, &LookupBriefing::showLastWinner));
}

LookupBriefing::~LookupBriefing() = default;

void LookupBriefing::showGameInfo(bool awaits_start) {
    game_info_->update_text(
        _l(awaits_start ? "LABEL.STARTBOJ_GAMEINFO_TIMER" : "LABEL.STARTBOJ_GAMEINFO_USUAL", params_));
}

Ref<UIHtmlLabel> LookupBriefing::addPanel(const std::string& text, double x) {
    const Ref<UISprite> panel = UISprite::create();
    const Ref<UISprite> background = UISprite::wrapAround("bg_mehan2_cs30_t30#230.200");
    if (background) background->setAlpha(kPanelAlpha);
    panel->addChild(background);
    panel->freezeDimensions();
    addChildAligned(panel, 0, 0, x, 0);

    const Ref<UIHtmlLabel> label = UIHtmlLabel::create(text, kTextWidth, {.color = "sec", .size = "small"});
    panel->addChildAligned(label, 0.5, 0, 0, 16, 0.5, 0);
    return label;
}

std::string LookupBriefing::describeSector(int location) {
    const std::optional<Location> record = Location::at(location);
    // Only the cached control ladder is consulted, so nothing is awaited here. Without counters,
    // multipliers or a record, the text speaks of the queue alone.
    const Value counters = Core::getCacheLadder(kControlLadder)["data2"];
    if (!record || record->corps_pwrmul.isNil() || counters.isNil())
        return _l("LABEL.STARTBOJ_CTRLINFO_QUEUE", params_);

    const LocationControl control = LocationControl::of(*record, counters);
    params_.set("sector_name", _(Location::titleKey(location)));
    // Values of 100, 120 and 120 fill "corp1" to "corp3"; the leader is then index 1, and
    // `location_winside` becomes 2.
    for (std::size_t index = 0; index < control.values.size(); ++index)
        params_.set(fmt::format("corp{}", index + 1), control.values[index]);
    if (control.leader != Corporations::kNoCorporation)
        BattleLookup::last_battle.location_winside = control.leader + 1;
    return _l("LABEL.STARTBOJ_CTRLINFO_SECTR", params_);
}

void LookupBriefing::showLastWinner(const Value& ladder) {
    // From an entry such as "<title='Rex'>" this takes "Rex". Without a nick the panel keeps the
    // text it was built with.
    const std::string nick = zunStringUtil::between(ladder["data"][0]["anystr"].textOr(), "<title='", "'>");
    if (nick.empty()) return;
    // The nick was chosen by another player and goes into an HTML label, so its markup must be
    // made harmless first.
    params_.set("warnick", neutralizeMarkup(nick));
    control_info_->update_text(sector_text_ + _l("LABEL.STARTBOJ_CTRLINFO_WINNR", params_) + short_text_);
}

}  // namespace apsis
