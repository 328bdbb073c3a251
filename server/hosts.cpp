/*
 * Works out which player and which host a signed form speaks for. identify computes, host by host,
 * the key that sessionKey gives for the form's uid and h2, and the first to equal the form's "hr"
 * names the host. Browser uids are cut from a digest of the token and are told afterwards by their
 * shape alone.
 */
#include "server/hosts.h"

#include <algorithm>

#include "core/md5.h"
#include "server/proofs.h"
#include "server/refusal.h"
#include "server/secrets.h"

namespace apsis::server {
namespace {

constexpr std::size_t kMaxUidBytes = 64;
constexpr std::string_view kBrowserPrefix = "w";
constexpr std::size_t kBrowserUidDigits = 12;

// Any other id is taken for the game's own portal.
const std::string& secretOf(std::string_view host_id) {
    const auto host = std::ranges::find(kHosts, host_id, &Host::id);
    return hostSecret((host == kHosts.end() ? kHosts.front() : *host).id);
}

}  // namespace

// Uids go into channel names, lists and markup, whose separators they must not hold. The prefix is
// that of the senders of system notices.
bool isUsableUid(std::string_view uid) {
    const auto is_plain = [](unsigned char c) {
        // The parameter is unsigned, so bytes from 0x80 up, as in UTF-8 text, count as greater
        // than a space and pass.
        return c > ' ' &&
               std::string_view("/,<>'\"[]#&?%\\").find(static_cast<char>(c)) == std::string_view::npos;
    };
    return !uid.empty() && uid.size() <= kMaxUidBytes && !uid.starts_with("system_") &&
           std::ranges::all_of(uid, is_plain);
}

std::string browserUid(std::string_view token) {
    return std::string(kBrowserPrefix) + zunMd5::hex_md5(token).substr(0, kBrowserUidDigits);
}

bool isBrowserUid(std::string_view uid) {
    return uid.size() == kBrowserPrefix.size() + kBrowserUidDigits && uid.starts_with(kBrowserPrefix) &&
           uid.substr(kBrowserPrefix.size()).find_first_not_of("0123456789abcdef") == uid.npos;
}

std::string sessionKey(std::string_view host_id, std::string_view h1, std::string_view h2) {
    return zunMd5::hex_md5(std::string(h1).append(h2).append(secretOf(host_id)));
}

Identity identify(const Form& form) {
    const std::string uid = form.get("uid");
    // The key below is computed over uid in the place of h1, so a form whose two fields differ is
    // refused first.
    require(isUsableUid(uid) && uid == form.get("h1"), ErrorCode::kBadSignature, "not the session's player");
    for (const Host& host : kHosts) {
        // A host without a secret is passed over, since its key would be a digest of nothing but
        // the form's own fields.
        if (!secretOf(host.id).empty() &&
            isSameSecret(form.get("hr"), sessionKey(host.id, uid, form.get("h2")))) {
            return {uid, std::string(host.id)};
        }
    }
    throw Refusal(ErrorCode::kBadSignature, "bad session key");
}

}  // namespace apsis::server
