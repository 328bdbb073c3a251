#include "game/shop/crystal_sale.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "base/number.h"
#include "core/i18n.h"
#include "game/battle/shutters.h"
#include "game/city/main_city.h"
#include "game/minigames/bo_battle1.h"
#include "game/quests/game_quests.h"
#include "game/rooms/virus_lock.h"
#include "game/shop/dialog/looks.h"
#include "game/social/game_ratings.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/game_anims.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

constexpr char kUsualProfile[] = "sell_corp";
// Also the name of the timed effect that brings it.
constexpr char kLicensedProfile[] = "sell_corp_m";
constexpr int kMostSoldOfAHalvedStack = 1000;
constexpr double kOfferWidth = 550;
constexpr double kPricedLabelShift = -25;  // Of the button's label, to leave room for the price.
constexpr double kButtonGap = 20;
constexpr double kShuttersClosingMs = 1000;
// The city becomes the current screen only after its own construction, in which the action runs.
constexpr double kCityArrivalMs = 100;

// The booking waits for the taps' answers, so that the corporation is not credited with crystals that the
// server refused to sell; but a tap whose answer never comes must not keep the player behind the shutters for
// good.
constexpr double kAnswersAwaitedMs = 10'000;

// A sale under way. Only what the server has sold is booked and shown as earned.
struct Sale {
    CrystalSalePlan plan;
    std::size_t unanswered = 0;
    int earned = 0;
    bool has_shutters_closed = false;
    bool is_booked = false;
};

void showResult(const Sale& sale) {
    if (const Ref<MainCity> city = MainCity::onStage()) {
        city->onEnterCityAfterBoGames(
            Value::record({{"omb_list", sale.plan.omb_list}, {"total_real", sale.plan.total_real}}));
    }
    if (Shutters::isStvorkiActive()) Shutters::openShutters();
}

void returnToCity(const Sale& sale) {
    BoBattle1::realizeBonuses();
    const auto arrive = [sale] { zunFunctor::delayCall(kCityArrivalMs, [sale] { showResult(sale); }); };
    zunStateMan::startTransition(Constants::UISTATE_MAINCITY, {.after_transition = arrive}, true);
}

// Once, with what has been sold by then; a later answer changes the player's record alone.
void book(Sale& sale) {
    if (std::exchange(sale.is_booked, true)) return;
    sale.plan.total_real = sale.earned;
    GameRatings::StatUserOmb(sale.plan.total_real, {}, [sale] { returnToCity(sale); });
}

void bookWhenSettled(Sale& sale) {
    if (sale.unanswered == 0 && sale.has_shutters_closed) book(sale);
}

void send(const std::shared_ptr<Sale>& sale, const CrystalSalePlan::Tap& tap) {
    const auto onAnswer = [sale, yield = tap.yield](const TapResult& result) {
        --sale->unanswered;
        if (!result.failed) sale->earned += yield;
        bookWhenSettled(*sale);
    };
    if (!Core::tapArtifact(tap.artf_idd, 0, {.lock_ui = true, .onOk = onAnswer})) onAnswer({.failed = true});
}

void sell(const CrystalSalePlan& plan) {
    // First, since closing the offer frees `plan`.
    const auto sale = std::make_shared<Sale>(Sale{plan, plan.taps.size()});
    UIDialog::cancelModals();
    GameDBv3::incUserSrvProp(nullptr, "bo_games_wins", 1);
    for (const CrystalSalePlan::Tap& tap : sale->plan.taps) send(sale, tap);
    Shutters::closeShutters();
    zunFunctor::delayCall(kShuttersClosingMs, [sale] {
        sale->has_shutters_closed = true;
        bookWhenSettled(*sale);
    });
    zunFunctor::delayCall(kAnswersAwaitedMs, [sale] { book(*sale); });
}

// The longer way to the same sale, on which bonuses can be found.
void clearByHand(int total_real) {
    UIDialog::cancelModals();
    BoBattle1::openBoBattle(total_real, [] { sell(CrystalSale::calcOmbTotalForOchist(nullptr)); });
}

void offerSale(const CrystalSalePlan& plan) {
    const auto button = UIButton::create(_l("LABEL.OMBSELL_FBT"), "def",
                                         {.label_xoff = kPricedLabelShift, .onOk = [plan] { sell(plan); }});
    button->addInfomark(UIHinting::constructSkillIcon("money_real", std::to_string(plan.total_real)),
                        shop_looks::kPriceMarkPlace);
    const auto room_for_button = UISprite::create();
    room_for_button->freezeDimensions(button->ww(), button->hh());

    const std::string text =
        _lh("LABEL.OMBSELL.INFO", {{"omb_list", plan.omb_list}, {"total_real", plan.total_real}});
    const auto dialog = UIDialog::showAlert(text, {.alt_closable = true,
                                                   .footer_img = room_for_button,
                                                   .no_cancel = true,
                                                   .text_ww = kOfferWidth,
                                                   .title = _l("LABEL.OMBSELL.TITLE")});
    UIDialog::addDialogBottomControl(dialog, button, 1);
    const auto play = [total_real = plan.total_real] { clearByHand(total_real); };
    UIDialog::addDialogBottomControl(dialog, UIButton::create(_l("LABEL.OMBCLEAN_BT"), "def", {.onOk = play}),
                                     -kButtonGap);
}

}  // namespace

CrystalSalePlan CrystalSale::calcOmbTotalForOchist(const TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    const char* profile =
        GameDBv3::getUserTimedEffects(user).has(kLicensedProfile) ? kLicensedProfile : kUsualProfile;
    const bool penalised = user->money_real > GameDBv3::getUserGameParamI(user, "penalize_prod_omb");

    CrystalSalePlan plan;
    for (const auto& [artk, artf] : user->getArtfsByDsq(Value::record({{"flags.contain", "cl_sirje"}}))) {
        plan.omb_list +=
            fmt::format("{}{}x{}", plan.omb_list.empty() ? "" : ",", artf->count, artk->artikul_id);
        int sold = artf->count;
        if (penalised && sold > 1) {
            sold = std::min(sold / 2, kMostSoldOfAHalvedStack);
            plan.taps.push_back({fmt::format("{}x{}|del", artf->count - sold, artf->artifact_id)});
        }
        const double price = std::abs(artk->getProfile(profile).value_or(PriceProfile()).mreal);
        const int yield = toInt(sold * price);
        plan.taps.push_back({fmt::format("{}x{}|{}|1", sold, artf->artifact_id, profile), yield});
        plan.total_real += yield;
    }
    return plan;
}

void CrystalSale::openOmbsell() {
    // The first sale is a step of the tutorial, which must go on whatever the player carries.
    const bool is_first = GameQuests::isUserNoob();
    if (!is_first && Core::tapsInProgress()) return GameAnims::animateSkipFromLastButton();
    if (warnVirusLock("show/buildst/virus_lock1")) return;

    const CrystalSalePlan plan = calcOmbTotalForOchist(Core::getCurrentUser());
    if (is_first) {
        sell(plan);
    } else if (plan.taps.empty()) {
        GameTutorial::showInfoById("LABEL.OMBSELL.NOOMBFOUND");
    } else {
        offerSale(plan);
    }
}

}  // namespace apsis
