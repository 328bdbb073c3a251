// The portals and networks that host the game, and the check of the sessions that they sign.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/form.h"

namespace apsis::server {

inline constexpr std::array<std::string_view, 3> kHostIds = {"HEXLUME", "VKONTAKTE", "ODNOKL"};

struct Identity {
    std::string uid;
    std::string host_id;
};

// The "hr" of a session: only who knows the host's secret can make it.
std::string sessionKey(std::string_view host_id, std::string_view h1, std::string_view h2);

// Who has signed a form with "uid", "h1", "h2" and "hr". Throws a Refusal when nobody has.
Identity identify(const Form& form);

}  // namespace apsis::server
