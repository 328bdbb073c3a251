// The check of the sessions that the hosts of the game sign, and the uids that they may name.
#pragma once

#include <string>
#include <string_view>

#include "platform/form.h"
#include "server/host_list.h"

namespace apsis::server {

struct Identity {
    std::string uid;
    std::string host_id;
};

// Whether a uid is one that the server can take: not a sender of system notices, and nothing that
// could split a channel name, a list or markup.
bool isUsableUid(std::string_view uid);

// A browser proves who it is with a token that it has made up and keeps: its player's uid follows from
// the token, so nobody can get a session for a uid of their choosing. The uid is only a name, since
// other tokens give it too: the hosting page checks the whole token.
std::string browserUid(std::string_view token);
bool isBrowserUid(std::string_view uid);

// The "hr" of a session: only the server, which knows the host's secret, can make it.
std::string sessionKey(std::string_view host_id, std::string_view h1, std::string_view h2);

// Who has signed a form with "uid", "h1", "h2" and "hr". Throws a Refusal when nobody has.
Identity identify(const Form& form);

}  // namespace apsis::server
