// The station's part in a newcomer's first minutes: the first talk, and the hand-over to the tutorial.
#include "core/configs.h"
#include "core/i18n.h"
#include "game/battle/constants_zq.h"
#include "game/battle/shutters.h"
#include "game/city/main_city.h"
#include "game/city/room.h"
#include "game/quests/game_quests.h"
#include "game/rooms/buildst_room.h"
#include "game/station/station_room.h"
#include "game/story/comix_toc.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr const char* kFirstTalk = Constants::FEAT_TUTOR_TALK[0];
constexpr char kFirstTalkStartedFlag[] = "__talk0_autorunned";
// Both delays count from the end of the talk: the room takes the talk's place at 800 ms and the
// shutters open at 1200 ms, so the swap comes 400 ms before they open.
constexpr double kHandOverSwapMs = 800;
constexpr double kHandOverEndMs = 1200;
constexpr int kKeepTalkOnScreen = -1;

bool hasCapsulesForTutorial() {
    return Core::getCurrentUser()->getArtfCountByArtkTypes({Constants::ARTKTYPE_CAPSL}) >=
           Constants::FEAT_MIN_CAPSULES4TUT;
}

// The tutorial's done variable is set here, on arrival in the city, and not when the tutorial
// starts. Until then onTutorialCanbeInited can still answer yes, so a newcomer who stops at the
// station can be given the tutorial again.
void continueTutorialInCity() {
    GameTutorial::showTutorsChain({"TUTORIAL.STEP1_2", "TUTORIAL.STEP1_3"},
                                  {.delay = 1, .prob = GameTutorial::PROB_EVERY_TIME});
    ComixTOC::storylineUserVars(GameQuests::tutorialDoneVar(Constants::FEAT_TUTOR_CAPOP), "1");
}

}  // namespace

bool StationRoom::onTutorialCanbeInited(std::string_view tutr_id) {
    return !zunConfigs::IS_KIOSKMODE && hasCapsulesForTutorial() &&
           ComixTOC::storylineUserVars()[GameQuests::tutorialDoneVar(tutr_id)].isNil();
}

// Repeats the check that takeOverTalkEnd has made, because this also runs from the offer's dialog,
// and after a talk it runs 1200 ms later, when the answer may have changed.
void StationRoom::onTutorialInited(std::string_view tutr_id) {
    if (tutr_id != Constants::FEAT_TUTOR_CAPOP || !onTutorialCanbeInited(tutr_id)) return;
    MainCity::queueNewcomerBattle(ConstantsZQ::QUEUE_NOOBQQ[0]);
    GameTutorial::showTutorsChain({"TUTORIAL.STEP1_1"}, {.prob = GameTutorial::PROB_EVERY_TIME});
    zunStateMan::addOnStateSwitch(Constants::UISTATE_MAINCITY, &continueTutorialInCity);
}

// Holds back only newcomers with enough capsules for the tutorial. The offer cannot be cancelled,
// and for anyone else onTutorialInited would return without doing anything.
bool StationRoom::mustLearnBeforeLeaving() {
    return !MainCity::BATTLE2AUTOSTART && hasCapsulesForTutorial() && GameQuests::isUserSuperNoob();
}

void StationRoom::offerTutorial() {
    zunMixins::STAT_HIT({.manual = true, .page = zunConfigs::GA_PATHS.SYS + "supernoob_lock_exit"});
    const auto accept = [] {
        UIDialog::cancelModals();
        zunMixins::SINGLETONS.set(kTutorialChosenFlag, 1);
        onTutorialInited(Constants::FEAT_TUTOR_CAPOP);
    };
    const auto dialog = UIDialog::constructOkDialog(
        {UIHtmlLabel::create(_l("TUTORIAL.STEPS_READREQ_AUTTUTOR"), 400)}, dialog_looks::kNoticeBackground,
        {.action_ok = accept,
         .button_style = dialog_looks::kConfirmationButton,
         .label_ok = _l("OK"),
         .no_cancel = true});
    UIButton::setLastActiveTapZone(std::nullopt);
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
}

int StationRoom::takeOverTalkEnd(const std::string& action) {
    if (action != Constants::FEAT_TUTOR_CAPOP || !onTutorialCanbeInited(action)) {
        return ChapterListHost::kNotTakenOver;
    }
    GameQuests::showScreenplayStvorky();
    // The strong reference keeps the room alive until the swap is done. The later call needs no
    // room, since what it uses is static, but it does need its own copy of the action.
    zunFunctor::delayCall(kHandOverSwapMs, [room = Ref<StationRoom>(this)] {
        room->setVisible(true);
        GameComix_v2::HideScreenplay();
    });
    zunFunctor::delayCall(kHandOverEndMs, [action] {
        Shutters::openShutters();
        onTutorialInited(action);
    });
    return kKeepTalkOnScreen;
}

// Answers true even while the talk still waits behind the intro message. On another user's
// station, or once the talk has been read, it opens the shutters and answers false. The flag lasts
// for the process, so a station room built again before the talk counts as read does not start it
// twice.
bool StationRoom::startFirstTalk() {
    if (!isUserHome || !ComixTOC::storylineTalkIsRead(kFirstTalk).isNil()) {
        openShuttersSoon();
        return false;
    }
    if (zunMixins::SINGLETONS[kFirstTalkStartedFlag].intOr(0) == 1) return false;
    zunMixins::SINGLETONS.set(kFirstTalkStartedFlag, 1);

    // The constructor leaves the music alone once it is told true, so a talk that fails to start
    // has to open the shutters and turn the lobby music on here. The copied reference keeps the
    // chapter list alive while the intro is on screen.
    const auto start = [chapters = ctoc] {
        UIHinting::cancelInfoPanels();
        if (chapters->initScreenplayRaw(kFirstTalk, false)) return;
        openShuttersSoon();
        BuildstRoom::toggleMusic(BuildstRoom::kLobbyMusic);
    };
    if (const auto intro = GameComix_v2::getStorylineAssetmap()["intro_msg"].optionalText()) {
        GameTutorial::showTutorById("TUTORIAL.GAME_INTRO",
                                    {.dim = false, .prob = GameTutorial::PROB_EVERY_TIME, .text = intro});
        GameTutorial::setOnTutorShown(start);
    } else {
        start();
    }
    return true;
}

}  // namespace apsis
