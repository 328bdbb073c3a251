// The shop and the inventory as the rooms open them, and the balance sheet beside them.

#include "base/number.h"
#include "core/i18n.h"
#include "game/city/main_city.h"
#include "game/quests/game_quests.h"
#include "game/rooms/virus_lock.h"
#include "game/shop/magaz.h"
#include "game/shop/menu_bank.h"
#include "game/social/u_friends.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

constexpr char kSheetBackground[] = "dialog_bg_cs55_t55";
// Coins above crystals at the left, the player's picture at the top, and the bank's button at the right.
constexpr Placement kAmountPlace = {0, 0.5, 45, 0, 0, 0.5};
// Both rows use the same placement and differ only by this vertical shift from the sheet's middle.
constexpr double kCoinsY = -15;
constexpr double kCrystalsY = 25;
constexpr Placement kPicturePlace = {0.5, 0, 0, 20};
constexpr Placement kBankButtonPlace = {1, 0.5, -55, 5};
constexpr double kBankButtonScale = 0.7;

// The default filter for what may be used, shared by the shop and the inventory.
Value usableInTheCity() {
    return Value::record({{"flags.contain", "cl_cityonly"}, {"title", "cl_cityonly"}});
}

// True means that the newcomer was stopped and the caller must not go on. The page hit is recorded
// only in that case.
bool warnNewcomer(const char* stat_page) {
    if (!GameQuests::WarnNoobLock()) return false;
    zunMixins::STAT_HIT({.manual = true, .page = stat_page});
    return true;
}

}  // namespace

// The newcomer's lock is tested first, and a hit there skips the virus lock, so the player gets
// one warning at most.
void Magaz::openMagazPre() {
    if (warnNewcomer("show/station/supernoob_lock_maga") || warnVirusLock("show/buildst/virus_lock2")) return;
    openMainMagaz();
}

// Fills in what the caller left empty and keeps a filter, tabs or title that were given. It tests
// no locks itself; openMagazPre does that before coming here.
void Magaz::openMainMagaz(MagazOptions options) {
    if (options.allowUseflagsDsq.isNil()) options.allowUseflagsDsq = usableInTheCity();
    if (!options.hackable) options.hackable = true;
    if (options.tabs.empty()) {
        options.tabs = {{.dsq = MainCity::magazDsq_tab1, .title = _l("TITLE.MAGAZ_TAB1")},
                        {.dsq = MainCity::magazDsq_specials, .title = _l("TITLE.MAGAZ_TAB4")}};
    }
    if (options.title.empty()) options.title = _l("TITLE.MAGAZ");
    // No common item filter is passed, as each default tab brings its own.
    openMagaz(nullptr, std::move(options));
}

// Unlike the shop's entrance, this one is held back only by the newcomer's lock, not by the virus
// lock.
void Magaz::openInventory(TUser* user) {
    if (warnNewcomer("show/station/supernoob_lock_invn")) return;
    openMagaz(MainCity::magazDsq_maini, {.allowUseflagsDsq = usableInTheCity(),
                                         .inventory = true,
                                         .title = _l("LABEL.INVENTORY"),
                                         .user = user});
}

// The amounts are read once, while the sheet is built, so a later change of balance needs a new
// sheet.
Ref<UISprite> Magaz::getBalanceSheet(bool withBankBt) {
    const auto sheet = UIDialog::constructDialog({}, kSheetBackground);
    TUser* user = Core::getCurrentUser();
    const auto addAmount = [&](const char* icon, double amount, double y) {
        // Shows the amount without its sign and as a whole number: -120 appears as 120.
        const auto row = UIHinting::constructSkillIcon(icon, std::to_string(toInt(std::abs(amount))));
        sheet->addChildAlignedA(row, kAmountPlace, 0, y);
    };
    addAmount("money_game", user->money_game, kCoinsY);
    addAmount("money_real", user->money_real, kCrystalsY);
    sheet->addChildAlignedA(UIHtmlTraits::getUserImg(UFriends::getRefpp4UserImg(user, UFriends::kNoBadges)),
                            kPicturePlace);
    if (withBankBt) {
        const auto bank = UIButton::create({}, "btmini_plus", {.onOk = [] { MenuBank::openBankMenu(); }});
        bank->setScale(kBankButtonScale);
        sheet->addChildAlignedA(bank, kBankButtonPlace);
    }
    return sheet;
}

}  // namespace apsis
