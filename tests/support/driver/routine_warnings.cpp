// The one list of what the game logs at warning level although nothing is wrong, so that it stands out in a
// bug report. Every other warning fails a scenario.
#include <algorithm>

#include "support/driver/warning_watch.h"

namespace apsis {
namespace {

// How the message begins.
constexpr std::string_view kRoutineWarnings[] = {
    // Start, login and the host.
    "ExeSetup: UserFile: ",
    "ExeSetup: api_makePayment url:",
    "ExeSetup: onMobileBillingRequest",
    "ExeSetup: server_getUserLpts",
    "EVNT_JSBRIDGE",
    "HOST_API_REASON_OPENURL:",
    "Rate params",
    "fullscreenToggle ",
    "loginUser_ok",

    // Assets.
    "zunAssetMan: Unloading atlas",
    "zunAssetMan: atlas exist",
    "zunAssetMan: atlas preloaded",
    "zunAssetMan: preloadPrepare ignored",
    "zunAssetMan: preloadStart ignored",

    // The toolkit.
    "UIButton: isInteractive: locked",
    "ARTK_PRIZE tag=",
    "Close ignored: noCloseTill",
    "ShowWikiHelp: loading ",

    // Story and station.
    "getStorylineTOCState",
    "markComixShown",
    "Initializing Tavi",
    "Executing tavi",
    "calcScreenplayUrl ",
    "showScreenplayWithPreload",
    "Chaining to next comix",

    // City.
    "Sending duel call",
    "showCityTutor skipped",
    "startBattleSeq",
    "updateOmbCorpControl data2",

    // Battles.
    "doManualFire",
    "selectWeapon: ",
    "server_sendCurrentState: activating action",

    // Shop and rooms.
    "getBldEffect: ",
    "tapDiceContest:",
    "execWithPayment skipped: tapsInProgress",

    // Chat and friends.
    "MenuChat: WS connection ",

    // Quests and mini-games.
    "Added neededPlusch",
    "Skipped neededPlusch",
    "Skipped doCycleShift for ",
    "submitQuestEvent",
    "totalizatorAdd",
    "totalizatorReadData: skipped",
    "totalizatorRemoveSelf",
};

}  // namespace

bool isRoutineWarning(std::string_view line) {
    constexpr std::string_view kTimeStampEnd = "] ";
    if (line.starts_with('[')) line.remove_prefix(line.find(kTimeStampEnd) + kTimeStampEnd.size());
    return std::any_of(std::begin(kRoutineWarnings), std::end(kRoutineWarnings),
                       [line](std::string_view start) { return line.starts_with(start); });
}

}  // namespace apsis
