// What the hosts do for the desktop and mobile builds: the server signs a session for the player of a
// device, which proves itself with a credential that the server made for it and it keeps.
#include <fmt/format.h>

#include <algorithm>

#include "core/md5.h"
#include "server/features.h"
#include "server/hosts.h"
#include "server/own_pages.h"
#include "server/proofs.h"
#include "server/refusal.h"
#include "server/secrets.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::string_view kPath = "/device/";
constexpr std::size_t kCredentialLength = 32;
constexpr std::size_t kMaxTagLength = 32;

bool hasCredential(const Value& device) {
    return device.has("proof") || device.has("digest");
}

// A credential given before proofs were kept has a plain digest, until its next use.
bool holdsCredential(const Value& device, const std::string& credential) {
    if (credential.size() != kCredentialLength) return false;
    if (device.has("proof")) return proves(credential, device["proof"].text());
    return isSameSecret(zunMd5::hex_md5(credential), device["digest"].text());
}

void keepProof(const Value& device, const std::string& credential) {
    device.erase("digest");
    device.set("proof", proofOf(credential));
}

// A name that nobody holds yet goes to the first device that asks. A player from before devices had
// credentials goes to none without its host's word, since an address is no proof: another program on the
// host's machine, a housemate behind the same router or anybody through a tunnel shares it.
std::string claim(World& world, const std::string& uid, const Request& request) {
    if (const Player* player = world.players.find(uid)) {
        require(!player->simulated, ErrorCode::kForbidden, "another's player");
        if (!world.handed_over.contains(uid)) {
            throw Refusal(
                ErrorCode::kForbidden,
                fmt::format("the player {0} has no device yet: its host hands it to the next device "
                            "that asks by starting the server with --hand-over {0}",
                            uid));
        }
    } else {
        require(world.newcomers.admit(request.peer, world.tickMs()), ErrorCode::kForbidden,
                "too many new players from this address lately");
    }
    const std::string credential = unguessableToken();
    keepProof(world.documents.open("device", uid), credential);
    return credential;
}

Response signSession(World& world, const Request& request) {
    require(request.is_post, ErrorCode::kMalformed, "a credential must be posted");
    const Form form = request.form();
    const std::string uid = form.get("uid");
    const auto host = std::ranges::find(kHosts, form.get("host_id"), &Host::id);
    require(host != kHosts.end(), ErrorCode::kMalformed, "unknown host");
    require(isUsableUid(uid) && !isBrowserUid(uid), ErrorCode::kForbidden, "not a device's player");

    const Value answer = Value::record();
    world.transact([&] {
        const Value device = world.documents.open("device", uid);
        if (hasCredential(device)) {
            require(holdsCredential(device, form.get("credential")), ErrorCode::kForbidden,
                    "another device's player");
            if (device.has("digest")) keepProof(device, form.get("credential"));
        } else {
            answer.set("credential", claim(world, uid, request));
        }
    });
    // The device's own tag of its run, or one of ours.
    const std::string tag = form.get("h2").empty() ? unguessableToken() : form.get("h2");
    require(tag.size() <= kMaxTagLength, ErrorCode::kMalformed, "bad tag");
    answer.set("session",
               Value::record(
                   {{"refnick", uid}, {"h1", uid}, {"h2", tag}, {"hkey", sessionKey(host->id, uid, tag)}}));
    return Response::json(answer);
}

}  // namespace

void installDeviceSessions(World& world) {
    world.routes[std::string(kPath)] = onlyFromOwnPages(signSession);
}

}  // namespace apsis::server
