// The browser version, and what its hosting page needs of the social network that it stands in for.
#include "core/settings.h"
#include "data/user.h"
#include "server/features.h"
#include "server/hosts.h"
#include "server/own_pages.h"
#include "server/proofs.h"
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

enum class Visitor { kAdmitted, kAnothers, kOneTooMany };

// There are no accounts: the token is the browser's player. Its uid only names that player, and shares
// its first digits with other tokens, so the whole token must be the one that the player's first visit
// showed. A player from before such proofs were kept takes the token of its next visit; a new one counts
// against its address's share.
Visitor admits(World& world, const Request& request, const std::string& uid, const std::string& token) {
    const Value browser = world.documents.open("browser", uid);
    if (browser.has("proof"))
        return proves(token, browser["proof"].text()) ? Visitor::kAdmitted : Visitor::kAnothers;
    if (!world.players.find(uid) && !world.newcomers.admit(request.peer, world.tickMs()))
        return Visitor::kOneTooMany;
    browser.set("proof", proofOf(token));
    return Visitor::kAdmitted;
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
    const std::string token = request.form().get("token");
    require(token.size() == kTokenLength, ErrorCode::kMalformed, "bad token");
    const std::string uid = browserUid(token);
    Visitor visitor = Visitor::kAnothers;
    Value friends;
    world.transact([&] {
        visitor = admits(world, request, uid, token);
        friends = friendsOf(world);
    });
    // The page shows why it cannot start.
    if (visitor == Visitor::kAnothers) return Response::error(Status::kForbidden, "Another browser's player");
    if (visitor == Visitor::kOneTooMany)
        return Response::error(Status::kForbidden, "Too many new players from this address lately");
    const std::string nonce = unguessableToken();
    const Host& host = kHosts.front();
    return Response::json(Value::record({
        {"host_id", host.id},
        {"config_url", (settings().*host.profile).config_url},
        {"picture", TUser::getAvatarPPic(uid)},
        {"session",
         Value::record(
             {{"refnick", uid}, {"h1", uid}, {"h2", nonce}, {"hkey", sessionKey(host.id, uid, nonce)}})},
        {"friends", friends},
    }));
}

Response serveSite(World& world, const Request& request) {
    const std::filesystem::path site = world.options.content_folder.parent_path() / "web" / "site";
    return serveStatic(site, request.path().substr(kSitePath.size()), request);
}

}  // namespace

void installHostingPage(World& world) {
    world.routes[std::string(kSitePath)] = serveSite;
    world.routes[std::string(kSitePath) + "visit"] = onlyFromOwnPages(serveVisit);
}

}  // namespace apsis::server
