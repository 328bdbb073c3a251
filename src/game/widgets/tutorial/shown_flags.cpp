// The stored marks of what the player has been shown.

#include <set>

#include "core/configs.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "game/widgets/game_tutorial.h"

namespace apsis {

namespace {

constexpr const char* kDomain = "tutor";
constexpr int kNeverAgain = -1;  // Any other value is the Unix time until which the id stays unshown.

// What was marked in this run, for debug mode, in which the storage may be cleared at any time.
std::set<std::string>& antidups() {
    static std::set<std::string> ids;
    return ids;
}

std::string storageKey(const std::string& id) {
    return fmt::format("x{}", zunNumberUtil::crc16(id));
}

}  // namespace

bool GameTutorial::isTutorialWindowShownable(const std::string& id) {
    if (zunConfigs::IS_DEBUG && antidups().count(id)) return false;
    const std::string key = storageKey(id);
    const Value stored = zunMixins::HOST->hostGetPersistentValue(kDomain, key, 0);
    const std::int64_t now = zunTimeUtil::getTimestampSec();
    const bool may_show = stored.numberOr(0) != kNeverAgain && now > stored.numberOr(0);
    zunMixins::LOG(fmt::format("GameTutorial: TESTING {}/{}={}, curtick={} shownable={:d}", key, id,
                               stored.toText(), now, may_show));
    return may_show;
}

void GameTutorial::setTutorialWindowShown(const std::string& id) {
    zunMixins::LOG(fmt::format("GameTutorial: MARKING {}/{}={}", storageKey(id), id, kNeverAgain));
    zunMixins::HOST->hostSetPersistentValue(kDomain, storageKey(id), kNeverAgain);
    antidups().insert(id);
}

void GameTutorial::resetTutorialWindowShown(const std::string& id) {
    zunMixins::LOG(fmt::format("GameTutorial: UNMARKING {}/{}", storageKey(id), id));
    zunMixins::HOST->hostSetPersistentValue(kDomain, storageKey(id), 0);
    antidups().erase(id);
}

}  // namespace apsis
