#include "app/emulation/user_file.h"

#include <fmt/format.h>

#include "app/startup/bootstrap_exe.h"
#include "base/text.h"
#include "core/number_util.h"
#include "core/string_util.h"
#include "core/time_util.h"
#include "data/user.h"
#include "platform/platform.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "scene/debug_console.h"

namespace apsis {
namespace {

UserFile newIdentity() {
    const std::string nick =
        fmt::format("c{}t{}", zunNumberUtil::randomInteger(1111, 9999), zunTimeUtil::getTimestampSec());
    const std::string& language = platform().system().capabilities().languages.front();
    return {.ref_nick = nick,
            .ppic = TUser::getAvatarPPic(nick),
            .lang = contains(language, "ru") || contains(language, "ua") ? "ru" : "en",
            .user_name = zunStringUtil::randomChinaName()};
}

// A copy of a damaged file, for whoever wants to find out what damaged it. The new identity is saved
// whether or not the copy could be made: without it, every start would make another nick.
void keepDamagedFile() {
    Storage& storage = platform().storage();
    const std::optional<std::string> damaged = storage.readFile(UserFile::USERDAT_FILE);
    if (!damaged) return;
    const std::string copy =
        fmt::format("{}.{}.damaged", UserFile::USERDAT_FILE, zunTimeUtil::getTimestampSec());
    // The log hooks come later in the start than this.
    DebugConsole::log("ExeSetup: the user file is damaged; keeping it as " + copy, LogLevel::kWarning);
    if (!storage.writeFile(copy, *damaged)) {
        DebugConsole::log("ExeSetup: the damaged user file could not be copied", LogLevel::kWarning);
    }
}

}  // namespace

UserFile UserFile::loadOrCreate() {
    const Value stored = zunBootstrapMiniExe::loadJsFile(USERDAT_FILE);
    if (!stored["ref_nick"].textOr().empty()) {
        return {stored["ref_nick"].toText(), stored["ppic"].textOr(), stored["lang"].textOr(),
                stored["user_name"].textOr()};
    }
    UserFile user = newIdentity();
    keepDamagedFile();
    zunBootstrapMiniExe::saveJsFile(USERDAT_FILE, Value::record({{"ref_nick", user.ref_nick},
                                                                 {"ppic", user.ppic},
                                                                 {"lang", user.lang},
                                                                 {"user_name", user.user_name}}));
    return user;
}

}  // namespace apsis
