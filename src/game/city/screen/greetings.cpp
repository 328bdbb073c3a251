// What the city shows a player who arrives: login notices, the outcome of a crystal sale, tips and the arrow
// at the play button.
#include <algorithm>

#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/city/main_city.h"
#include "game/city/panels/week_rating.h"
#include "game/city/screen/support.h"
#include "game/quests/game_quests.h"
#include "game/social/menu_chat.h"
#include "game/social/u_info.h"
#include "game/station/station_room.h"
#include "game/story/comix_toc.h"
#include "game/widgets/game_tutorial.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kSettleMs = 3000;
constexpr double kPauseMs = 1000;
constexpr int kArrowAtPlayButton = 1;
constexpr double kArrowDelayMs = 2000;
constexpr int kOfferKeys = 42;
constexpr int kOfferGapSec = 5 * GameDBv3::kSecondsPerDay;

// Free means that the city is on the stage and no modal dialog locks it. The stage is checked
// first, as there may be no city at all.
bool isCityFree() {
    const Ref<MainCity> city = MainCity::onStage();
    return city && !UIDialogUtil::modalityIsLocked(city);
}

// Hook for the next arrival at the station. It checks the screen's type itself, and stays silent
// if the tutorial flag there already holds 1.
void continueStoryAtStation(const Ref<UISprite>& screen) {
    const Ref<StationRoom> station = screen.as<StationRoom>();
    if (!station || zunMixins::SINGLETONS[StationRoom::kTutorialChosenFlag].toInt() == 1) return;
    zunFunctor::delayCall(kPauseMs, whileAlive(station, [](StationRoom& room) {
                              room.ctoc->initScreenplayRaw(Constants::FEAT_TUTOR_TALK[1]);
                          }));
}

// Each wording of the offer has its own cooldown, so a new one shows at once.
bool isOfferDue(const Value& offer, const TUser& user) {
    // The number of logins must be above FEAT_LGN_FINVIT; a user who has exactly that many does
    // not get the offer yet.
    if (!offer.isRecord() || user.stat_logins <= Constants::FEAT_LGN_FINVIT) return false;
    std::string wording;
    // A missing field still adds its question marks, so an offer with only some of the three texts
    // gets a wording of its own too.
    for (const char* field : {"url_info", "url_image", "description"}) wording += offer[field].textOr("???");
    // The checksum of the wording steers the draw of a number from 0 to 41, and that number names
    // the cooldown. The names stay few however many offers come and go, at the price that two
    // wordings which land on the same number share one wait.
    const std::string cooldown = fmt::format(
        "_omb_specials_{}", zunNumberUtil::randomIntegerDx(0, kOfferKeys - 1, zunNumberUtil::crc16(wording)));
    return zunTimeUtil::spanCheckElapsedSecSO(cooldown, kOfferGapSec) || zunConfigs::IS_DEBUG;
}

// Shows the player, on the week's rating, where the sale counted. If the home corporation has no
// holder there, neither sound nor sign appears.
void markHomeCorporation(const Value& params) {
    const Ref<UISprite> holder = WeekRating::holderOf(MainCity::homeCorporation());
    if (!holder) return;
    zunSoundEffect::soundPlay("sfx_boost");

    // The picture may be missing; the hint below is put up all the same.
    if (const Ref<UISprite> mark = UISprite::wrapAround("confirm_ok", 0, 0, 0.5, 0.5)) {
        mark->setScale(0.2);
        holder->addChildAligned(mark, 0.5, 0.5, 0, 0, 0, 0);
        // The mark removes itself at the end of its animation, as the hint does, so nothing has to
        // be cleaned up here.
        BasicAnims::unchildByPopInto(mark, 0, 0, {.fade_off = 1, .size = 0.6});
    }
    const Ref<UIHtmlLabel> hint =
        UIHtmlLabel::create(_l("LABEL.OMBSELL.CORPHINT", params), 300, {.shadow = 2});
    holder->addChildAligned(hint, 0.5, 0.5, 0, 70);
    BasicAnims::unchildByAlpha(hint, 1, 1);
}

void showSaleResult(const Value& params, const TUser& user) {
    const Value offer = GameDBv3::getUserGameParam(&user, "omb_specials");
    // Asked once and kept, because asking may itself start the cooldown, and a second question
    // could then get another answer.
    const bool with_offer = isOfferDue(offer, user);
    if (with_offer) {
        // Writes into the record that was passed in: the offer's fields replace those of the same
        // name, and from here on both texts and the closing hint see them.
        for (const auto& [field, value] : offer.entries()) params.set(field, value);
    }
    GameTutorial::showInfoById("LABEL.OMBSELL.DONE", {.params = params});
    if (with_offer) GameTutorial::showInfoById("LABEL.OMBSELL.SPECIALS", {.params = params});
    // The callback holds its own `params`, since it runs when the windows have been shown and this
    // function has long returned.
    GameTutorial::setOnTutorShown([params] { markHomeCorporation(params); });
}

}  // namespace

// The login notice goes to everybody, but newcomers get nothing further, so that the tutorial has
// the screen to itself.
void MainCity::onEnterCity() {
    UInfo::annoyOnLogin();
    if (GameQuests::isUserNoob()) return;
    // Waits three seconds for the city to settle. Whether the play button is visible is asked
    // after the wait, as it may have been hidden meanwhile.
    zunFunctor::delayCall(kSettleMs, whileAlive(this, [](MainCity& city) {
                              MenuChat::fireRtusers(CONST_MAXVISIBLE_RTUSERS);
                              if (city.play_button_->isShown())
                                  city.showIntroArrow(city.play_button_, kArrowAtPlayButton);
                          }));
}

void MainCity::onEnterCityAfterBoGames(const Value& params) {
    // Exactly one win leads on with the tutorial. With 2 wins, or with 0, the player sees the
    // ordinary sale result.
    const bool is_first_sale = GameDBv3::getUserSrvPropI(currentUser, "bo_games_wins") == 1;
    if (is_first_sale) {
        // The hook waits until the player goes to the station; the page shown next belongs to the
        // city.
        zunStateMan::addOnStateSwitch(Constants::UISTATE_MAINSTATION, &continueStoryAtStation);
        GameTutorial::showTutorById("TUTORIAL.STEP4_1", {.delay = 1, .prob = GameTutorial::PROB_EVERY_TIME});
    } else {
        showSaleResult(params, *currentUser);
    }
    // Sent after either branch. The city hears it in onBroadcast and answers with
    // selectCorporation().
    zunFunctor::delayCall(kPauseMs, [] { zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMELSTA); });
}

// Reports STATE_NOTSTARTED while the city is busy or off the stage. Otherwise it reports
// STATE_FINISHED as soon as the window is planned, a second before it appears.
zunLaterEvent::State MainCity::showCityTutor(const std::vector<std::string>& ids) {
    if (!isCityFree()) return zunLaterEvent::STATE_NOTSTARTED;
    zunFunctor::delayCall(kPauseMs, [ids] {
        // A dialog may have opened during the pause. The window is then given up with a warning,
        // although the caller has already been told that the event is finished.
        if (!isCityFree()) return zunMixins::WARN("showCityTutor skipped");
        // One window at most is shown per call: if the first of three ids can no longer be shown
        // and the second can, the second comes up and the third waits for another call.
        const auto unseen = std::find_if(ids.begin(), ids.end(), &GameTutorial::isTutorialWindowShownable);
        if (unseen != ids.end()) GameTutorial::showTutorsChain({*unseen});
    });
    return zunLaterEvent::STATE_FINISHED;
}

void MainCity::showIntroArrow(const Ref<UISprite>& target, int mode) {
    if (!isUserHome || !target || zunMixins::SINGLETONS[kSentToBuildFlag].truthy()) return;
    // The mode is tested before firstTimeInProcess, since that call uses up the one chance of this
    // run. A call with another mode must not spend it.
    if (mode != kArrowAtPlayButton || !firstTimeInProcess("__maincit_tutarr")) return;
    zunFunctor::delayCall(kArrowDelayMs, whileAlive(target, [](UISprite& shown) {
                              // The target may have been hidden in the two seconds since. The
                              // chance is spent even so, and no arrow comes later in this run.
                              if (!shown.isShown()) return;
                              UIHinting::addSpriteArrow(
                                  &shown, 40, 0,
                                  {.autoclose = 5, .frac_pos = {1, 0.5}, .refpic = "tutorial_arrow"});
                          }));
}

}  // namespace apsis
