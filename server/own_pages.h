// Whether a request comes from the game itself. Any web page that the player opens can send requests to
// this server from the player's own browser; the browser says which page has sent them, and lets a page
// of another site post only a few kinds of body without asking the server first, which it never does.
#pragma once

#include <string_view>

#include "server/http.h"

namespace apsis::server {

// The desktop client names no page, or "*"; a browser names the page's origin, which must be this server
// as the request has reached it.
bool isFromOwnPage(const Request& request);

// Only a body that says it is JSON cannot come from another site's page unasked.
bool isJsonBody(const Request& request);

}  // namespace apsis::server
