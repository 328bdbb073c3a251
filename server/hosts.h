// The portals and networks that host the game, and the check of the sessions that they sign.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "platform/form.h"

namespace apsis::server {

// Each signs its sessions with the secret of its profile in the settings.
struct Host {
    std::string_view id;
    Settings::HostProfile Settings::* profile;
};

// The game's own portal comes first.
inline constexpr std::array<Host, 3> kHosts = {{
    {"HEXLUME", &Settings::host_hx},
    {"VKONTAKTE", &Settings::host_vk},
    {"ODNOKL", &Settings::host_od},
}};

struct Identity {
    std::string uid;
    std::string host_id;
};

// The "hr" of a session: only who knows the host's secret can make it.
std::string sessionKey(std::string_view host_id, std::string_view h1, std::string_view h2);

// Who has signed a form with "uid", "h1", "h2" and "hr". Throws a Refusal when nobody has.
Identity identify(const Form& form);

}  // namespace apsis::server
