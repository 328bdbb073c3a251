#include "game/battle/link/result_page.h"

#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/battle/main_battle.h"
#include "game/city/locations.h"
#include "game/city/main_city.h"
#include "game/quests/game_quests.h"
#include "game/social/game_sharing.h"
#include "session/core.h"

namespace apsis {
namespace {

// The pilot sits lower on the page than a face usually does, and bobs slowly.
constexpr double kFaceYOffset = 160;
constexpr double kFaceBobSeconds = 5;
constexpr double kFaceBobHeight = 20;
// The page hangs the holder on its left edge. The face is drawn about its middle, so it goes this far in to
// stand clear of the frame: the frame's corner, and half a spacesuit.
constexpr double kFaceInset = 90;

Ref<UISprite> pilotFace(bool won) {
    const LastBattle& last = MainCity::last_battle;
    const Ref<UISprite> face = BattleItemPlayer::constructVeskUI(
        TArtikul::getArtikulById(last.caps_artk), TArtikul::getArtikulById(last.mehan_artk),
        Core::currentUid(), {.center_yoff = kFaceYOffset});
    BattleItemPlayer::switchVeskUIMood(face,
                                       won ? BattleItemPlayer::kMoodHappy : BattleItemPlayer::kMoodDead);
    BasicAnims::showByAlpha(face);
    BasicAnims::decorateWithUpDown(face, kFaceBobSeconds, 0, -kFaceBobHeight);
    // The page places the holder, and the face bobs inside it.
    return UISprite::wrapAroundSprite(face, kFaceInset);
}

std::vector<Value> opponentsToRate(const std::string& queue) {
    const bool was_long = MainCity::last_battle.turns >= Constants::FEAT_TRNS_ASKSCOR;
    if (!(was_long && ConstantsZQ::QUEUE_ASKSOCSCORE.contains(queue)) && !zunConfigs::IS_DEBUG) return {};
    return MainBattle::getBattlePlayersScorList(MainCity::last_battle.players_defns);
}

// Null unless the battle was in a sector that the corporations fight over.
Ref<UIButton> nextBattleButton() {
    const std::optional<Location> sector = Location::at(MainCity::last_battle.location);
    if (GameQuests::isUserNoob() || MainCity::BATTLE2AUTOSTART) return nullptr;
    if (!sector || sector->corps_pwrmul.isNil() || sector->clan_top_owner) return nullptr;
    const auto fight_again = [location = sector->index] {
        if (const Ref<MainCity> city = MainCity::onStage()) city->startBattleInSector(location, true);
    };
    return UIButton::create(_l("LABEL.NEXTBOY.BT"), "btdef_active_cl30_ct3", {.onOk = fight_again});
}

std::vector<std::string> decorations(const Value& record) {
    std::vector<std::string> decor;
    if (record.has("bonus_exp_bns")) decor.push_back(_l("PART.BONUS_BATTLERESULTS.EXPBNS", record));
    if (record.has("bonus_game_bns")) decor.push_back(_l("PART.BONUS_BATTLERESULTS.ZOLBNS", record));
    decor.push_back(_l("PART.BONUS_BATTLERESULTS.BLMB", record));
    return decor;
}

void returnToCity(const std::string& queue) {
    zunFunctor::delayCall(500, [queue] {
        // The next battle's lookup keeps the shutters.
        if (MainCity::isStartboyOpen()) return;
        MainBattle::openShutters();
        zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_CITYAFTERBOY, queue);
    });
}

}  // namespace

void queueResultPage(const BattleResult& result) {
    const std::vector<Value> opponents = opponentsToRate(result.queue);
    for (const Value& opponent : opponents) GameSharing::queueUserScor(opponent);

    zunSoundEffect::soundPlay("sfx_fanfare", 10, {.important = true});
    const char* page = result.won ? "INFOPAGE.BONUS_BATTLERESULTS.WIN" : "INFOPAGE.BONUS_BATTLERESULTS.LOOSE";
    GameSharing::queueInfoPage(
        _l(page, result.record),
        {.allow_inout = true,
         .bg_style = "winbg_cs40",
         .cancel2_button = opponents.empty() ? nextBattleButton() : nullptr,
         .dim = false,
         .leftUISprite2 = pilotFace(result.won),
         .next_bt = _l("LABEL.DIALOG_CLOSE"),
         .onRemovedFromStage = [queue = result.queue] { returnToCity(queue); },
         .page_title = "",
         .page_title2 =
             InfoPageOptions::Caption{_l(result.won ? "BATTLE.WIN" : "BATTLE.LOOSE"), {0.5, 0, 0, 20}},
         .share_event = result.won ? IConstants::EVNT_GAME_WIN : "",
         .share_params = Value::record(
             {{"mreal", result.record["bonus_real"]}, {"loosers", MainCity::last_battle.loose_nicks}}),
         .tutor_id = page,
         .ui_decor = decorations(result.record)});
}

}  // namespace apsis
