#include "server/api/sender_marks.h"

#include <optional>

#include "base/text.h"
#include "server/refusal.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::string_view kDuelSender = "duel_from[";
constexpr std::string_view kDuelSenderNick = "duel_from_nick[";
constexpr std::string_view kPictureMarkers[] = {"duel_from_ppic[", "user_ppic["};
// A client finds a flag anywhere in the text, and reads its value up to the first "]" after it.
constexpr std::string_view kInfoFlag = "info";
// What a client shows in place of a tag's brackets when it must not read them.
constexpr char32_t kShownLess = U'\uFF1C';
constexpr char32_t kShownGreater = U'\uFF1E';

// What stands between the first marker and the next "]", or nullopt without the marker.
std::optional<std::string_view> valueOf(std::string_view flags, std::string_view marker) {
    const std::size_t start = flags.find(marker);
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view rest = flags.substr(start + marker.size());
    return rest.substr(0, rest.find(']'));
}

std::string withValue(std::string_view flags, std::string_view marker, std::string_view value) {
    const std::size_t from = flags.find(marker) + marker.size();
    const std::size_t end = flags.find(']', from);
    const std::string_view rest = end == std::string_view::npos ? "" : flags.substr(end + 1);
    return std::string(flags.substr(0, from)).append(value).append("]").append(rest);
}

}  // namespace

std::string flagsOfSender(const World& world, const Player& sender, std::string_view flags) {
    const std::size_t from = flags.find(kDuelSender);
    require(from == std::string_view::npos ||
                flags.find(std::string(kDuelSender) + world.channelOf(sender) + "]") == from,
            ErrorCode::kForbidden, "a duel in another's name");
    std::string own(flags);
    if (valueOf(own, kDuelSenderNick)) own = withValue(own, kDuelSenderNick, sender.nick());
    for (const std::string_view marker : kPictureMarkers) {
        if (const auto picture = valueOf(own, marker))
            own = withValue(own, marker, withOwnCorporation(sender, *picture));
    }
    return own;
}

std::string textOfSender(std::string_view flags, std::string_view text) {
    if (!contains(flags, kInfoFlag)) return std::string(text);
    std::string shown;
    for (const char c : text) {
        if (c == '<' || c == '>') {
            appendCodePoint(shown, c == '<' ? kShownLess : kShownGreater);
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace apsis::server
