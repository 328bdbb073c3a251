// The bonus for each day in a row. A player may stash it, to get more with a later day's.

#include "base/text.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "game/social/chat/notice_panels.h"
#include "game/social/game_sharing.h"
#include "session/core.h"
#include "ui/feature_looks.h"

namespace apsis {
namespace {

// Item references, joined with commas.
constexpr const char* kStash = "everyday_bonus_stash";
constexpr int kDaysOnPage = 5;

// The stash is emptied here because its items are already in `bonuses`. Left in place, they would
// be handed out again with a later day's bonus.
void take(const std::string& bonuses) {
    GameDBv3::setUserSrvPropS(nullptr, kStash, "");
    for (const std::string& bonus : split(bonuses, ",")) Core::tapArtikul(bonus, 1, {.lock_ui = true});
}

void putAside(const std::string& bonus) {
    const GameSharing::Config& config = GameSharing::config_default;
    // The stash grows by one reference a day, so two days put aside read as "a|p,b|p", which
    // `take` splits again at the commas.
    GameDBv3::setUserSrvPropS(
        nullptr, kStash,
        zunStringUtil::appendDelimited(GameDBv3::getUserSrvPropS(nullptr, kStash), ",", bonus));
    UIHinting::addInfoPanel(
        _(config.db_strid_infopanel), config.db_infopanel_style,
        {.close_bt = true, .frac_pos = {0.5, 0.9}, .time = 5, .uitag = "tmrdd_warn", .ww = kNoticeWidth});
}

}  // namespace

GameSharing::State GameSharing::showDailyBonus(const std::string& bonus_idd, int bonus_num) {
    if (!hasMoment()) return zunLaterEvent::STATE_NOTSTARTED;
    // Number zero begins a new row of days and drops what an earlier row had stashed. This has to
    // come before the stash is read below.
    if (bonus_num == 0) GameDBv3::setUserSrvPropS(nullptr, kStash, "");

    const std::string stash = GameDBv3::getUserSrvPropS(nullptr, kStash);
    const Value days = GameDBv3::getUserGameParamA(nullptr, "everyday_bonus");
    // The suffix tells the two offers for one item apart: the first profile goes with taking it
    // now, the second with putting it aside.
    const std::string taken_profile = "|" + config_default.db_profiles[0];
    const std::string taken = bonus_idd + taken_profile;
    const std::string stashed = bonus_idd + "|" + config_default.db_profiles[1];

    const Value params = Value::record(
        {{"bonus_idd", taken}, {"bonus_num", bonus_num}, {"stash", stash}, {"stash_next", stashed}});
    for (int day = 0; day < kDaysOnPage; ++day) {
        // A day without an entry gives "0", so the text finds a value for each of idd0 to idd4.
        params.set("idd" + std::to_string(day), days[day].isNil() ? "0" : days[day].toText() + taken_profile);
    }

    InfoPageOptions options;
    options.cancel_button_action = [all = zunStringUtil::appendDelimited(taken, ",", stash)] { take(all); };
    // The last day has no later one to wait for. With five days, number 3 still offers the button
    // (4 < 5) and number 4 does not.
    if (bonus_num + 1 < std::ssize(days.items())) {
        options.cancel2_button = UIButton::create(
            _l(config_default.db_strid_later_button, {{"artk_idd", stashed}}),
            featureLooks().GameSharing.db_later_button_style, {.onOk = [stashed] { putAside(stashed); }});
    }
    return showInfoPage(_lh(config_default.db_strid_bonusinfo, params), std::move(options));
}

}  // namespace apsis
