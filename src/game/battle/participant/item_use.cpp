/*
 * Carries out what using a catalogue item does during a battle. A tap is framed by two hooks:
 * btlMagTapBefore raises the update fence for certain profiles, and btlMagTapAfter starts the
 * effect and lowers the fence again. activateCamouflage runs that whole sequence itself and must
 * lower the fence on its own when the tap is refused, as the second hook is then skipped. Booking
 * a gathered bonus stands apart: it raises no fence, and covers the wait with a preloader instead.
 */
#include "game/battle/participant/item_use.h"

#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "data/artikul.h"
#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/support.h"
#include "game/battle/participant/weapon_choice.h"
#include "game/battle/rt_core.h"
#include "game/battle/screen/battle_notices.h"
#include "game/quests/game_quests.h"
#include "game/shop/magaz.h"
#include "game/shop/zmod_room.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/game_anims.h"

namespace apsis {

namespace {

constexpr const char* kBattleProfile = "apply_rt";
// The one effect that the client carries out by itself.
constexpr const char* kSniperEffect = "cb_snip3t";
constexpr int kSniperTurns = 5;

bool isFenced(const std::string& profile) {
    return profile == GameServer::ARTKPROFL_USE_ARTF || profile == GameServer::ARTKPROFL_USE_ARTK ||
           profile == kBattleProfile;
}

// The sniper effect is counted here, and turns add up: two uses with none spent give 10. An item
// that is null or lacks the profile goes the other way, to the server's request.
void startEffect(BattleItemPlayer& me, const TArtikul* item, const std::string& profile_name) {
    const auto profile = item ? item->getProfileRaw(profile_name) : std::nullopt;
    if (profile && profile->record["rt_effect"][0].text() == kSniperEffect) {
        me.weapons().sniper_turns += kSniperTurns;
        // The preview's length depends on the sniper aid, so the path is brought up to date at
        // once instead of at the next change of aim.
        if (me.field().iCanFire()) me.preview().updatePredictPath();
    } else {
        RtCore::requestRtEffect(MainBattle::current_battle_id, MainBattle::current_rt_token);
    }
}

}  // namespace

bool activateCamouflage(BattleItemPlayer& me) {
    const Ref<TArtifact> camouflage = ZmodRoom::getKamufArtf();
    // Once the move has been sent, the camouflage can no longer be used in this turn, and the
    // player sees the wait hint instead.
    if (!camouflage || me.field().waiting4server == MainBattle::kMoveSent) {
        me.field().toggleWaitHint();
        return false;
    }

    const std::string reference = TArtikul::makeIdd(camouflage->artikul_id, kBattleProfile);
    btlMagTapBefore(reference, {}, kBattleProfile);
    if (!Core::tapArtikul(reference)) {
        Core::sendUpdateFences(false);
        return false;
    }
    btlMagTapAfter(me, reference, {}, kBattleProfile);
    // The tap above applied the effect through the catalogue item; this second one removes the
    // worn artifact itself.
    Core::tapArtifact(TArtikul::makeIdd(camouflage->artifact_id, GameServer::ARTKPROFL_DEL_ARTF), 1);
    zunSoundEffect::soundPlay("sfx_zmodule", 1000);
    return true;
}

bool btlMagTapBefore(const std::string&, const std::string&, const std::string& action_profile) {
    if (isFenced(action_profile)) Core::sendUpdateFences(true);
    return true;
}

bool btlMagTapAfter(BattleItemPlayer& me, const std::string& artk_idd, const std::string& artf_idd,
                    const std::string& action_profile) {
    // Without a battle token there is no effect to start, but a fence raised by btlMagTapBefore
    // must still come down.
    if (MainBattle::current_rt_token.empty()) {
        if (isFenced(action_profile)) Core::sendUpdateFences(false);
        return true;
    }
    Magaz::closeMagaz();
    zunMixins::WARN("server_sendCurrentState: activating action",
                    Value::list({artk_idd, artf_idd, action_profile}));

    const TArtikul* item = TArtikul::getArtikulByIdd(artk_idd);
    std::string message = "LABEL.MAG_ASK_USE_ACTIVATED:cl_battleonly";
    // The quest event is submitted before the profile is looked at, so it counts for profiles that
    // start no effect too. A cl_quest_weap of "x" submits "cmbuse_x" and adds ":x" to the message.
    if (item && !item->cl_quest_weap.empty()) {
        message += ":" + item->cl_quest_weap;
        GameQuests::submitQuestEvent(Value::record({{"cmbuse_" + item->cl_quest_weap, 1}}));
    }
    if (!isFenced(action_profile) && action_profile != "apply_c3") return true;

    if (!artk_idd.empty() || !artf_idd.empty()) {
        zunSoundEffect::soundPlay("sfx_boost");
        startEffect(me, item, action_profile);
        showNotice(_lh(message), 3);
    }
    Core::sendUpdateFences(false);
    return true;
}

void bookGatheredBonus(const std::string& bonus_idd) {
    const TArtikul* item = TArtikul::getArtikulByIdd(bonus_idd);
    if (!item) return;
    GameAnims::showAnimatedPreloader2(1);
    GameQuests::submitQuestEvent(
        Value::record({{"cmblootany", 1}, {fmt::format("cmbloot{}", item->artikul_id), 1}}));
    // The reference is captured by value, because the answer may arrive after this function has
    // returned.
    const auto announce = [bonus_idd](const TapResult& result) {
        GameAnims::showAnimatedPreloader2(0);
        if (!result.failed)
            showNotice(_l("LABEL.BATTLE_GATHER_BONUS", {{"artk_idd", bonus_idd}}), 5,
                       {.text_pos = {0.45, 0.5}});
    };
    // A tap refused at once takes the preloader down here; otherwise announce does so, whether the
    // result failed or not.
    if (!Core::tapArtikul(bonus_idd, 1, {.onOk = announce})) GameAnims::showAnimatedPreloader2(0);
}

}  // namespace apsis
