#include "server/commands.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/text.h"
#include "server/realtime/channel_key.h"
#include "server/world.h"

namespace apsis::server {
namespace {

[[noreturn]] void refuseField(std::string_view key) {
    throw Refusal(ErrorCode::kMalformed, "bad field " + std::string(key));
}

bool isScalar(const Value& value) {
    return value.isText() || value.isNumber();
}

}  // namespace

std::string CommandData::name(std::string_view key) const {
    std::string name = isScalar(data[key]) ? data[key].toText() : "";
    if (name.empty() || length16(name) > kMaxNameLength) refuseField(key);
    return name;
}

std::string CommandData::text(std::string_view key, int max_length) const {
    if (data[key].isNil()) return {};
    if (!isScalar(data[key])) refuseField(key);
    return substr16(data[key].toText(), 0, max_length);
}

double CommandData::number(std::string_view key) const {
    const double number = isScalar(data[key]) ? data[key].toNumber() : kNaN;
    if (!std::isfinite(number)) refuseField(key);
    return number;
}

Player& RealtimeCall::sender(std::string_view channel) const {
    Player* player = world.playerOfChannel(channel);
    require(player && holdsChannelKey(*player, data[kChannelKeyField].textOr()), ErrorCode::kForbidden,
            "not the sender's channel");
    return *player;
}

bool RealtimeBatch::isFollowedBy(std::initializer_list<std::string_view> wanted) const {
    return std::any_of(
        names.begin() + static_cast<std::ptrdiff_t>(std::min(position + 1, names.size())), names.end(),
        [&](const std::string& name) { return std::ranges::find(wanted, name) != wanted.end(); });
}

Value runCommand(World& world, const std::function<Value()>& handler) {
    try {
        Value answer;
        // A deep copy, since later commands of the batch may change the records that it shows.
        world.transactPart([&] { answer = handler().deepCopy(); });
        return answer.asRecord();
    } catch (const Refusal&) {
        throw;
    } catch (const std::exception& error) {
        world.report(error.what());
        throw Refusal(ErrorCode::kInternal, "internal error");
    }
}

}  // namespace apsis::server
