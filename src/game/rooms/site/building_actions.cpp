// What a player does at a building, and how other players' deeds are shown.
#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/string_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/city/main_city.h"
#include "game/rooms/buildst_room.h"
#include "game/rooms/common/looks.h"
#include "game/rooms/common/pictures.h"
#include "game/rooms/site/building_dialog.h"
#include "game/rooms/site/building_view.h"
#include "game/shop/menu_bank.h"
#include "game/social/menu_chat.h"
#include "game/social/u_friends.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/game_anims.h"
#include "ui/hinting.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr int kLockSeconds = 11;
constexpr double kNoticeGapSeconds = 10;
constexpr Point kCityMarkShift = {40, 40};
// The action's icon stands inside the picture's right edge: in the city the mark lies on the building-site
// button's icon, and its caption begins just past the picture.
constexpr double kMarkIconSize = 32;
constexpr double kMarkStayMs = 2000;
constexpr double kPointsSeconds = 3;
constexpr double kPointsSoundGapMs = 500;
constexpr double kRedrawAfterChangeMs = 2000;

// Hangs on the sprite that shows the mark, so that the next mark there can find the old one and
// remove it.
struct LastActionMark {
    Ref<UISprite> mark;
};

// One throttle serves the notices that are sent and those that are shown.
bool mayHaveNotice() {
    return zunTimeUtil::spanCheckElapsedSec("bldanm", kNoticeGapSeconds);
}

// The second text carries the keys bld_id, act_id and user_ppic, each with its value in square
// brackets. onServerMessageBldCheck cuts the same keys out of a message's flags, so the two must
// change together.
void tellChat(const Value& building, const Value& action, const std::string& picture) {
    MenuChat::postMessage(
        _l("CHAT.STROY_NOTF", {{"bld_title", building["title"]}, {"act_title", action["title"]}}),
        fmt::format("sys btl[def] bld_id[{}] act_id[{}] user_ppic[{}]", BuildingScores::idOf(building),
                    action["_id"].textOr(), picture));
}

void takePrize(const std::string& building_id, const BuildingState& state) {
    TUser* user = Core::getCurrentUser();
    UIDialog::cancelModals();
    zunSoundEffect::soundPlay("sfx_fanfare", room_looks::kFanfareGapMs);
    // The period comes from the state that was captured when the prize was offered, so the record
    // names that period even if the payment dialog stayed open for a while.
    BuildingScores::updateVisitRecord(user, building_id, Value::record({{"apid", state.actual_period_id}}));
    GameDBv3::incUserSrvProp(user, "bld_prizes_wins", 1);
    Core::tapArtikul(state.bld_prize, 1, {.lock_ui = true});
}

}  // namespace

// The order of the checks matters. The tutorial's purchase passes before the others, so neither a
// running tap nor a lock can stop it. A virus turns the tap into a cure, and the building itself
// stays shut this time.
bool BuildstRoom::mayOpen(const std::string& building_id) const {
    if (tutor_buy_mode) return true;
    if (Core::tapsInProgress()) return false;
    if (isUserBuildingWithVirus(currentUser).truthy()) {
        cureVirus(true);
        return false;
    }
    // applyAction sets the lock, so a building refuses to open for 11 seconds after an action
    // there.
    if (zdan_inprogress_ == 0 && lockSecondsLeft(building_id) == 0) return true;
    zunMixins::LOG("buildingTap - skipped, _zdan_inprogress>0");
    GameAnims::animateSkipFromLastButton();
    return false;
}

void BuildstRoom::buildingTap(const Value& building, Page page, bool directly) {
    const std::string id = idOf(building);
    if (!isUserHome || !mayOpen(id)) return;
    // The server learns of the visit with the next write of the records.
    if (visitRecord(currentUser, id).isNil()) updateVisitRecord(currentUser, id, Value::record());
    const BuildingState state = getBldState(building);
    // A prize that can be offered takes the place of the info page. The dialog's own switch passes
    // `directly`, which skips the offer; otherwise the info page could not be reached while a
    // prize waits.
    if (page == Page::kPrizeOrInfo && !directly && state.offersPrize()) return offerPrize(building, state);
    showBuildingDialog(*this, building, page, directly);
}

// The state is copied into the callback, so the prize that is handed over is the one whose title
// and price were shown. In the tutorial no price is passed.
void BuildstRoom::offerPrize(const Value& building, const BuildingState& state) const {
    const TArtikul* prize = TArtikul::getArtikulByIdd(state.bld_prize);
    if (!prize) return zunMixins::WARN("BuildstRoom: unknown prize", state.bld_prize);
    MenuBank::execWithPayment([id = idOf(building), state] { takePrize(id, state); },
                              tutor_buy_mode ? std::nullopt : state.bld_prize_price, "LABEL.STROY_PRIZE_GET",
                              Value::record({{"prize_idd", state.bld_prize},
                                             {"prize_title", prize->title},
                                             {"dialog_bg", dialog_looks::kQuestionBackground}}));
}

BuildingEffect BuildstRoom::getBldEffect(const Value& building, const Value& action) const {
    return drawBuildingEffect(building, action, getBldState(building), currentUser);
}

void BuildstRoom::doBldEffect(const Value& building, const Value& action, const BuildingEffect& effect) {
    // Read before the payment starts, so the pause between actions counts from the press and not
    // from the end of the payment. The callback holds copies, as it can run after this method has
    // returned.
    const int pressed_ts = GameDBv3::getUserServerTs(currentUser);
    MenuBank::execWithPayment(
        [=] { applyAction(building, action, effect, pressed_ts); }, action["price"].optionalText(),
        "LABEL.STROY_ACTEFF_DO",
        Value::record({{"action_title", action["title"]}, {"dialog_bg", dialog_looks::kNoticeBackground}}));
}

// Runs once the payment went through. What the player sees and hears comes first; the points
// follow, booked one counter at a time when the server confirms them.
void BuildstRoom::applyAction(const Value& building, const Value& action, const BuildingEffect& effect,
                              int pressed_ts) {
    UIDialog::cancelModals();
    lockBuilding(idOf(building), kLockSeconds);
    const std::string picture = UFriends::getRefpp4UserImg();
    // The building may have no view at this moment, and then the mark and the pop are left out
    // while the points still count.
    if (const Ref<BuildingView> view = shownBuilding(idOf(building))) {
        showBldChangeAction(view, action, picture, true);
        view->popTick();
    }
    zunSoundEffect::soundPlay("sfx_boost");
    if (mayHaveNotice()) tellChat(building, action, picture);

    // For an action on the neighbours these are the buildings of `nears_bld`. The last_act_ts that
    // is stamped here is what createActions reads to make the player wait.
    for (const std::string& id : effect.on_blds) {
        updateVisitRecord(Core::getCurrentUser(), id,
                          Value::record({{"last_act_id", action["_id"]}, {"last_act_ts", pressed_ts}}));
        forgetLadder(id);
        for (const BuildingEffect::Change& change : effect.changes) {
            // An action that adds to the own corporation alone leaves the rivals at zero, so it
            // makes one counter call and not three.
            if (change.points == 0) continue;
            // Holds copies of the id and the change, because the loop has moved on when the answer
            // arrives. The cached score moves in this callback, so a call that fails does not
            // change it.
            const auto book = [id, change](const Value&) {
                showBldChangeEffect(id, change.corporation, change.points);
            };
            Core::tapLadderCounter(ladderOf(id), fmt::format("corp{}", change.corporation), change.points,
                                   {.onOk = book});
        }
    }
}

void BuildstRoom::showBldChangeEffect(const std::string& building_id, int corporation, int points) {
    if (const Ref<BuildingView> view = shownBuilding(building_id)) {
        // Corporations count from 1 and logos from 0, so corporation 2 has logo 1. Zero means no
        // corporation, and its points fly off without a logo.
        const std::string logo =
            corporation == 0 ? std::string() : Corporations::smallCorporationLogo(corporation - 1);
        UIHinting::addSpriteFlyoff(
            logo, signedPoints(points),
            view->action_button ? Ref<UISprite>(view->action_button) : Ref<UISprite>(view), 0, 0.5,
            {.add_dim = true, .time_visible = kPointsSeconds});
    }
    zunSoundEffect::soundPlay("sfx_send", kPointsSoundGapMs);
    // Adds the points to the cached score at once, so the redraw after two seconds has them
    // without waiting for the reread. This is done even when the building is not on screen.
    cachedScore(building_id, corporation) += points;
    redrawLater("bld_refresh_chvv", kRedrawAfterChangeMs);
    rereadLater("bld_refresh_chef");
}

void BuildstRoom::onServerMessageBldCheck(const Value& message) {
    if (!mayHaveNotice()) return;
    const std::string flags = message["flags"].textOr();
    const std::string building_id = zunStringUtil::between(flags, "bld_id[", "]");
    const bool is_in_room = static_cast<bool>(onStage());
    // In the room the mark goes on the building, and elsewhere on the city's button for the
    // building site. Either can be absent, and the check below then drops the message.
    const Ref<UISprite> place = is_in_room ? Ref<UISprite>(shownBuilding(building_id))
                                           : UIDialogUtil::getContainer(MainCity::kBuildingButtonTag);
    const std::string picture = zunStringUtil::between(flags, "user_ppic[", "]");
    const Value action = findBuildingAction(zunStringUtil::between(flags, "act_id[", "]"));
    // The player's own deeds are told apart by the picture alone. applyAction has already shown
    // them, so showing them here would double the mark.
    if (!place || picture == UFriends::getRefpp4UserImg() || action.isNil()) return;

    // Stands after the checks, so a message that is not shown leaves the ladder as it was.
    forgetLadder(building_id);
    showBldChangeAction(place, action, neutralizePicture(picture), true,
                        is_in_room ? Point() : kCityMarkShift);
    if (is_in_room) rereadLater("bld_refresh_zd");
}

// A mark that flies off is not stored and leaves by its own timer. One that stays is stored on the
// sprite, and the next call of either kind removes it first, so standing marks do not pile up.
void BuildstRoom::showBldChangeAction(const Ref<UISprite>& sprite, const Value& action,
                                      const std::string& picture, bool fly_off, Point shift) {
    if (!sprite) return;
    unchild(std::exchange(sprite->attachment<LastActionMark>().mark, nullptr));
    const Ref<UISprite> mark = UIHtmlTraits::getUserImg(picture);
    mark->name = "action_mark";
    if (const std::string icon = action["icon_url"].textOr(); !icon.empty()) {
        mark->addChildAligned(fittedPicture(icon, kMarkIconSize, kMarkIconSize), 1, 0.5, 0, 0, 1, 0.5);
    }
    sprite->addChildAligned(mark, 0, 0, shift.x, shift.y);
    if (fly_off) {
        // The mark can go with its sprite before the 2000 ms are over, so the callback takes it
        // through whileAlive and not by a bare pointer.
        zunFunctor::delayCall(kMarkStayMs, whileAlive(mark, [](UISprite& shown) { flyUpAndAway(&shown); }));
    } else {
        sprite->attachment<LastActionMark>().mark = mark;
    }
}

}  // namespace apsis
