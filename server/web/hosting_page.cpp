// The browser version, and what its hosting page needs of the social network that it stands in for.
#include "core/settings.h"
#include "data/user.h"
#include "server/features.h"
#include "server/hosts.h"
#include "server/own_pages.h"
#include "server/refusal.h"
#include "server/secrets.h"
#include "server/sim/population.h"
#include "server/web/content.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::string_view kSitePath = "/play/";
constexpr std::size_t kTokenLength = 32;
constexpr std::size_t kFriendCount = 7;

// There are no accounts: the token is the browser's player.
std::string uidOf(const std::string& token) {
    require(token.size() == kTokenLength, ErrorCode::kMalformed, "bad token");
    return browserUid(token);
}

// Everybody is friends with every other one of the simulated players, a few of whom are online.
Value friendsOf(World& world) {
    constexpr std::size_t kEveryOther = 2;
    const std::vector<std::string> everyone = simulatedUids(world);
    const std::size_t online_count = onlineSimulatedUids(world).size();
    const Value friends = Value::list();
    for (std::size_t i = 0; i < everyone.size() && friends.size() < kFriendCount; i += kEveryOther) {
        const Player* player = world.players.find(everyone[i]);
        if (!player) continue;
        friends.push(Value::record({{"ref_nick", player->uid},
                                    {"user_nick", player->nick()},
                                    {"ref_ppic", player->url_ppic},
                                    {"online", i < online_count}}));
    }
    return friends;
}

Response serveVisit(World& world, const Request& request) {
    require(request.is_post, ErrorCode::kMalformed, "a token must be posted");
    const std::string uid = uidOf(request.form().get("token"));
    const std::string nonce = unguessableToken();
    const Host& host = kHosts.front();
    const Value visit = Value::record({
        {"host_id", host.id},
        {"config_url", (settings().*host.profile).config_url},
        {"picture", TUser::getAvatarPPic(uid)},
        {"session",
         Value::record(
             {{"refnick", uid}, {"h1", uid}, {"h2", nonce}, {"hkey", sessionKey(host.id, uid, nonce)}})},
    });
    world.transact([&] { visit.set("friends", friendsOf(world)); });
    return Response::json(visit);
}

Response serveSite(World& world, const Request& request) {
    const std::filesystem::path site = world.options.content_folder.parent_path() / "web" / "site";
    return serveFile(site, request.path().substr(kSitePath.size()));
}

}  // namespace

void installHostingPage(World& world) {
    world.routes[std::string(kSitePath)] = serveSite;
    world.routes[std::string(kSitePath) + "visit"] = onlyFromOwnPages(serveVisit);
}

}  // namespace apsis::server
