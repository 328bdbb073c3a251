// Whether a request comes from the game itself. Any web page that the player opens can send requests to
// this server from the player's own browser; the browser says which page has sent them, and lets a page
// of another site post only a few kinds of body without asking the server first, which it never does. A
// site can also point a name of its own at this machine, and then read what the server answers: such a
// request names that site as its host.
#pragma once

#include <string_view>

#include "server/commands.h"
#include "server/http.h"

namespace apsis::server {

// An address, "localhost", or the name by which the settings reach this server.
bool isOwnHost(std::string_view host);

// The request names one of our hosts, and the page that has sent it is this server as the request has
// reached it. The desktop client names no page, or "*".
bool isFromOwnPage(const Request& request);

// Only a body that says it is JSON cannot come from another site's page unasked.
bool isJsonBody(const Request& request);

// The route for what signs, claims or books, which answers only the game's own pages.
RouteTable::mapped_type onlyFromOwnPages(RouteTable::mapped_type route);

}  // namespace apsis::server
