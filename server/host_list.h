// The portals and networks that host the game.
#pragma once

#include <array>
#include <string_view>

#include "core/settings.h"

namespace apsis::server {

// Each signs its sessions with a secret of its own, which only the server holds.
struct Host {
    std::string_view id;
    Settings::HostProfile Settings::*profile;
};

// The game's own portal comes first.
inline constexpr std::array<Host, 3> kHosts = {{
    {"HEXLUME", &Settings::host_hx},
    {"VKONTAKTE", &Settings::host_vk},
    {"ODNOKL", &Settings::host_od},
}};

}  // namespace apsis::server
